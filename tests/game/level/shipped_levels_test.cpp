/*
 * Loads real level content by position and checks that it is won in the intended way: by
 * completing triggers directly, by sending mouse input through the drawing areas, or by handing
 * strokes straight to the recogniser. The fixture starts the world with a player database and
 * counts the controller's completion and load-error events. LoadLevel replaces the current level,
 * so pointers into a level must be fetched again after it. A frame is stepped after loading before
 * triggers or patterns are examined.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/world.h"
#include "game/boot/game_settings.h"
#include "game/db/user_db_manager.h"
#include "game/game_types.h"
#include "game/level/base_level.h"
#include "platform/gesture/drawing_area.h"
#include "support/dummy_audio.h"
#include "support/game_world.h"
#include "support/level_scene.h"
#include "support/temp_data_dir.h"

namespace pp {
namespace {

// The levels the game ships, played through the controller with the shipped settings.
class ShippedLevelsTest : public GameWorldTest {
  protected:
    // The fatal-failure check ends SetUp if the world did not start; without it the lines below
    // would go on to use the scene regardless.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartGameWorld({.playerDatabase = true}));
        scene.controller->onLevelComplete.Add([this] { ++completions; });
        scene.controller->onLevelLoadError.Add([this] { ++loadErrors; });
        world.Step(1.f / 60);
    }
    BaseLevel* level() { return scene.controller->currentLevel.get(); }
    // Finds hidden objects too, such as the wheel of the chain level, and gives null when the path
    // leads nowhere.
    DrawnTrigger* trigger(const std::string& path) {
        Transform* t = level()->transform().Find(path);
        return t ? t->gameObject()->GetComponent<DrawnTrigger>() : nullptr;
    }

    int completions = 0;
    int loadErrors = 0;
};

TEST_F(ShippedLevelsTest, TheOrderPlaysTheShippedLevelsAndTheFallbackExists) {
    const auto& orders = GameSettings::Instance().levelOrders;
    ASSERT_GE(orders.size(), 5u);
    // Positions start at 1 and the vector at 0, so position 1 plays orders[0]. The level's name
    // comes from the number stored there, not from the position.
    for (int position = 1; position <= static_cast<int>(orders.size()); ++position) {
        scene.controller->LoadLevel(position);
        ASSERT_TRUE(level()) << "position " << position;
        EXPECT_EQ(level()->gameObject()->name, GameController::LevelName(orders[position - 1]));
        world.Step(1.f / 60);
        EXPECT_FALSE(level()->gestureTriggers().empty());
        // Compares addresses: the level must hand its areas the scene's one recogniser, and an
        // area that made its own would fail here.
        for (auto& area : level()->drawDetectors())
            EXPECT_EQ(area->recognizer.get(), scene.recognizer);
    }
    EXPECT_EQ(loadErrors, 0);
    // With five entries, for example, position 6 has none, and the controller falls back to
    // Level0000 instead of ending up without a level.
    scene.controller->LoadLevel(static_cast<int>(orders.size()) + 1);
    ASSERT_TRUE(level());
    EXPECT_EQ(level()->gameObject()->name, "Level0000");
    world.Step(1.f / 60);
    EXPECT_EQ(scene.recognizer->patterns.at(0).id, "smile");
}

TEST_F(ShippedLevelsTest, ChainLevelIsWonOnlyWithTheRevealedTrigger) {
    scene.controller->LoadLevel(1);
    world.Step(1.f / 60);
    // The wheel is counted here although it is still hidden, so finishing the sail alone leaves
    // one trigger open and the level unfinished.
    ASSERT_EQ(level()->gestureTriggers().size(), 2u);
    DrawnTrigger* wheel = trigger("Bicycle/WheelTrigger");
    ASSERT_TRUE(wheel);
    EXPECT_FALSE(wheel->gameObject()->activeInHierarchy());

    // Hidden at the start, the wheel's drawing area was not configured by the level: it brings
    // its own recogniser with the pattern it needs.
    auto* wheelArea = wheel->GetComponentInChildren<DrawingArea>(true);
    ASSERT_TRUE(wheelArea->recognizer);
    EXPECT_NE(wheelArea->recognizer.get(), scene.recognizer);
    EXPECT_EQ(wheelArea->recognizer->patterns.at(0).id, "circle");
    EXPECT_EQ(trigger("Boat/SailTrigger")->GetComponentInChildren<DrawingArea>()->recognizer.get(),
              scene.recognizer);

    trigger("Boat/SailTrigger")->SetComplete();
    // Leaves 1.1 s for the change from boat to bicycle, which need not happen inside the
    // SetComplete call.
    world.StepSeconds(1.1f);
    EXPECT_FALSE(level()->transform().Find("Boat")->gameObject()->activeSelf());
    EXPECT_TRUE(wheel->gameObject()->activeInHierarchy());
    EXPECT_FALSE(level()->complete);

    wheel->SetComplete();
    world.Step(1.f / 60);
    EXPECT_TRUE(level()->complete);
    // A single event over the whole test shows that completing the sail raised none.
    EXPECT_EQ(completions, 1);
}

TEST_F(ShippedLevelsTest, CounterLevelLightsTheStarWithBothPlanks) {
    scene.controller->LoadLevel(2);
    world.StepFrames(2);
    GameObject* star = level()->transform().Find("Picture/Star")->gameObject();
    trigger("RailTrigger")->SetComplete();
    EXPECT_FALSE(star->activeSelf());
    EXPECT_FALSE(level()->complete);
    trigger("DeckTrigger")->SetComplete();
    // No frame is stepped in between: the star and the level's completion must follow within the
    // second plank's SetComplete call.
    EXPECT_TRUE(star->activeSelf());
    EXPECT_TRUE(level()->complete);
}

TEST_F(ShippedLevelsTest, AnyLevelIsWonByEitherRoof) {
    // Each roof gets a fresh load of the same level; otherwise the first win would hide whether
    // the second roof can win by itself.
    for (const char* path : {"OpenRoofTrigger", "ClosedRoofTrigger"}) {
        scene.controller->LoadLevel(3);
        world.Step(1.f / 60);
        trigger(path)->SetComplete();
        EXPECT_TRUE(level()->complete) << path;
        world.Step(1.f / 60);
    }
    EXPECT_EQ(completions, 2);
}

TEST_F(ShippedLevelsTest, DrawingTheRoofWinsTheHouse) {
    scene.controller->LoadLevel(3);
    world.StepFrames(2);
    Transform& roof = level()->transform().Find("OpenRoofTrigger")->gameObject()->transform();
    // The roof's path across the trigger's rectangle, as the pencil draws it, in screen pixels.
    auto screenAt = [&](float u, float v) {
        // u and v run from 0 to 1 across the rectangle, so the stroke fits whatever size the level
        // gives the roof.
        Rect r = roof.worldRect();
        return Camera::WorldToScreen({r.x + u * r.width, r.y + v * r.height});
    };
    InputState& in = world.input();
    // The pointer is placed and a frame run before the button goes down, so the stroke starts at
    // the roof's lower left and not wherever the mouse was.
    in.InjectMouseMove(screenAt(0.02f, 0.02f));
    world.Step(1.f / 60);
    in.InjectMouseButton(0, true);
    world.Step(1.f / 60);
    const int steps = 24;
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        float u = 0.02f + 0.96f * t;
        // v rises and falls like a tent: t = 0 gives 0.02, t = 0.5 gives 0.98 at the ridge, and t
        // = 1 gives 0.02 again. The 2% margin keeps the points off the rectangle's edges.
        float v = 0.02f + 0.96f * (1 - std::abs(2 * t - 1));
        in.InjectMouseMove(screenAt(u, v));
        world.Step(1.f / 60);
    }
    in.InjectMouseButton(0, false);
    world.StepFrames(2);
    EXPECT_TRUE(level()->complete);
    EXPECT_TRUE(level()->transform().Find("Picture/Roof")->gameObject()->activeSelf());
    EXPECT_EQ(completions, 1);
}

// The rail's rectangle is nearly five times wider than tall; a straight stroke tilted by 8
// degrees on the screen, from right to left, still lays the rail.
TEST_F(ShippedLevelsTest, ATiltedStraightStrokeLaysTheRail) {
    scene.controller->LoadLevel(2);
    world.StepFrames(2);
    // The rail is drawn on its stubs once the deck is in place.
    DrawnTrigger* deck = trigger("DeckTrigger");
    ASSERT_TRUE(deck);
    deck->SetComplete();
    world.StepSeconds(0.5f, 1.f / 60);
    DrawnTrigger* rail = trigger("RailTrigger");
    ASSERT_TRUE(rail);
    ASSERT_TRUE(rail->gameObject()->activeInHierarchy());
    Rect r = rail->gameObject()->transform().worldRect();
    const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    // The stroke covers 84% of the width. tan 8° is about 0.14, so each end lies about 0.06 widths
    // above or below the centre. That is 0.12 in all, which still fits a height of about 0.2
    // widths.
    const float half = 0.42f * r.width, slope = std::tan(8 * Mathf::Deg2Rad);
    InputState& in = world.input();
    auto at = [&](float t) {  // t from 1 (right end) to -1 (left end)
        return Camera::WorldToScreen({centre.x + t * half, centre.y + t * half * slope});
    };
    in.InjectMouseMove(at(1));
    world.Step(1.f / 60);
    in.InjectMouseButton(0, true);
    world.Step(1.f / 60);
    for (int i = 1; i <= 12; ++i) {
        in.InjectMouseMove(at(1 - 2.f * i / 12));
        world.Step(1.f / 60);
    }
    in.InjectMouseButton(0, false);
    world.StepFrames(2);
    EXPECT_TRUE(rail->Complete());
}

// Loose hand drawings (y up, any size) against the patterns each shipped level declares: the
// level's own shapes drawn a little off are taken, shapes the level does not declare are not.
TEST_F(ShippedLevelsTest, LevelsTakeLooseDrawingsOfTheirShapesAndRefuseOthers) {
    using Stroke = std::vector<Vector2>;
    // Puts ten points on each side, beginning at its first corner and leaving its last corner to
    // the next side, so that no corner is doubled. The final corner is added after the loop: five
    // corners give 4 * 10 + 1 = 41 points. The list must not be empty, because back() would then
    // be undefined.
    auto polyline = [](std::vector<Vector2> corners) {
        Stroke s;
        for (size_t i = 0; i + 1 < corners.size(); ++i)
            for (int k = 0; k < 10; ++k)
                s.push_back(Vector2::Lerp(corners[i], corners[i + 1], k / 10.f));
        s.push_back(corners.back());
        return s;
    };
    // f maps 0..1 to a point. Both ends are included, so n = 40 also yields 41 points.
    auto curve = [](auto f, int n = 40) {
        Stroke s;
        for (int i = 0; i <= n; ++i) s.push_back(f(static_cast<float>(i) / n));
        return s;
    };
    // An ellipse begun at 30 degrees that stops short of closing, with a small wobble.
    const Stroke circle = curve([](float t) {
        // The angle runs from 30 to 370 degrees, which leaves a gap of 20, and the radius wavers
        // between 97 and 103.
        float a = (30 + 340 * t) * Mathf::Deg2Rad, r = 100 * (1 + 0.03f * std::sin(7 * a));
        return Vector2{r * std::cos(a), 0.9f * r * std::sin(a)};
    });
    const Stroke square = polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 3}});
    const Stroke rightTriangle = polyline({{4, 95}, {0, 0}, {92, 6}, {6, 92}});
    const Stroke triangle = polyline({{0, 0}, {48, 90}, {100, 4}, {3, 2}});
    const Stroke caret = polyline({{0, 0}, {45, 80}, {100, 8}});
    const Stroke bowedLine = curve([](float t) {
        // Over 300 units the line climbs by 6 and bulges by up to 10; halfway it is at (150, 13).
        return Vector2{300 * t, 10 * std::sin(Mathf::PI * t) + 6 * t};
    });
    // A shallower smile than the level's, with a tremble.
    const Stroke smile = curve([](float t) {
        float x = 2 * t - 1;
        return Vector2{100 * x, 70 * x * x + 4 * std::sin(9 * t)};
    });
    const Stroke wiggle = polyline({{50, 100}, {28, 78}, {47, 62}, {72, 44}, {52, 22}, {50, 0}});
    const Stroke zigzag = polyline({{0, 0}, {30, 100}, {60, 0}, {90, 100}});

    struct Case {
        int position;
        const char* drawing;
        const Stroke* stroke;
        const char* expected;  // "" = refused
    } cases[] = {
        {1, "circle", &circle, "circle"},
        {1, "square", &square, ""},
        {1, "right triangle", &rightTriangle, "sail"},
        {1, "zigzag", &zigzag, ""},
        {2, "bowed line", &bowedLine, "line"},
        {2, "caret", &caret, ""},
        {2, "circle", &circle, ""},
        {3, "caret", &caret, "roof"},
        {3, "triangle", &triangle, "triangle"},
        {3, "circle", &circle, ""},
        {3, "bowed line", &bowedLine, ""},
        {4, "smile", &smile, "smile"},
        {4, "bowed line", &bowedLine, ""},
        {4, "circle", &circle, ""},
        {5, "wiggle", &wiggle, "string"},
        {5, "bowed line", &bowedLine, ""},
        {5, "zigzag", &zigzag, ""},
    };
    // The shipped threshold is used, so changing scoreToAccept can flip these cases even when no
    // pattern has changed.
    const float accept = GameSettings::Instance().scoreToAccept;
    for (const Case& c : cases) {
        // Loading is what gives the shared recogniser the patterns to match, so it has to come
        // before Recognize whenever the position changes.
        scene.controller->LoadLevel(c.position);
        world.Step(1.f / 60);
        RecognitionResult r = scene.recognizer->Recognize({*c.stroke}, accept);
        EXPECT_EQ(r.IsEmpty() ? "" : r.gesture.id, c.expected)
            << "level " << c.position << ", " << c.drawing << " (score " << r.score << ")";
    }
}

}  // namespace
}  // namespace pp
