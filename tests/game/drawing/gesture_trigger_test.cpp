/*
 * Runs GestureTrigger inside a small level built from JSON. Completion is tested twice over: from
 * injected touches through drawing and recognition, and by handing results straight to
 * OnRecognize. The remaining tests cover the dotted hint, from the number and place of its points
 * to their glow, and what happens when its pattern or prefab is absent. The level has to be
 * stepped once after it is instantiated, which BuildLevel does, before a trigger is used.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/ui/canvas_group.h"
#include "engine/world.h"
#include "game/boot/game_settings.h"
#include "game/drawing/gesture_trigger.h"
#include "game/game_types.h"
#include "platform/gesture/recognition_result.h"
#include "support/dummy_audio.h"
#include "support/game_world.h"
#include "support/level_scene.h"

namespace pp {
namespace {

// Coordinates are fractions of the trigger's rectangle: x from 0 to 1 spans its whole width and y
// = 0.5 is its middle.
json Line(std::vector<std::pair<float, float>> pts) {
    json p = json::array();
    for (auto [x, y] : pts) p.push_back({x, y});
    return {{"points", p}};
}

// The keys of extra are merged over the component's own, so a test can add showObjects or replace
// a default. The stretched child gives the trigger a drawing area as large as itself.
json Trigger(const std::string& name, Vector2 pos, Vector2 size, const std::string& id,
             json extra = json::object()) {
    json t = {{"type", "GestureTrigger"}, {"idGesture", id}};
    t.update(extra);
    return {
        {"name", name},
        {"rect", {{"pos", {pos.x, pos.y}}, {"size", {size.x, size.y}}}},
        {"components", json::array({t})},
        {"children", json::array({{{"name", "Area"},
                                   {"rect", {{"stretch", true}}},
                                   {"components", json::array({{{"type", "DrawingArea"}}})}}})}};
}

// A level filling the canvas: trigger A wants a horizontal line and shows Door / hides Wall,
// trigger B wants a vertical line.
class GestureTriggerTest : public GameWorldTest {
  protected:
    void SetUp() override {
        StartGameWorld({});
        GameSettings::Instance().tutorialLevelCount = -1;
        world.Step(1.f / 60);
    }

    // Door starts inactive and Wall active, so a completion that shows one and hides the other
    // changes both. The triggers are added as their siblings under the level root.
    GameObject* BuildLevel(json triggers) {
        json patterns = json::array({
            {{"id", "hline"}, {"lines", json::array({Line({{0.1f, 0.5f}, {0.9f, 0.5f}})})}},
            {{"id", "vline"}, {"lines", json::array({Line({{0.5f, 0.1f}, {0.5f, 0.9f}})})}},
            {{"id", "wide"}, {"lines", json::array({Line({{0, 0.5f}, {1, 0.5f}})})}},
        });
        json children = json::array({{{"name", "Door"}, {"active", false}}, {{"name", "Wall"}}});
        for (auto& t : triggers) children.push_back(t);
        Prefab prefab;
        prefab.path = prefab.file = "test-level";
        prefab.root = {
            {"name", "Level9001"},
            {"rect", {{"size", {1080, 1920}}}},
            {"components", json::array({{{"type", "BaseLevel"}, {"gesturePatterns", patterns}}})},
            {"children", children}};
        GameObject* level = Instantiate(prefab, scene.levelContainer);
        world.Step(1.f / 60);  // start: patterns, drawing areas, triggers wired
        return level;
    }
    GestureTrigger* TriggerOf(GameObject* level, const std::string& name) {
        return level->transform().Find(name)->gameObject()->GetComponent<GestureTrigger>();
    }
    // A stroke through injected touches, world points a -> b, one move per frame.
    void Stroke(Vector2 a, Vector2 b, int steps = 24) {
        // World points are measured from the middle of the screen and touches from its corner. On
        // a 1080 by 1920 screen the world point (-420, 300) becomes the touch (120, 1260).
        Vector2 half = world.screenSize / 2;
        world.input().InjectTouchDown(0, a + half);
        world.Step(1.f / 60);
        // Starts at 1 because the touch down already stands at a; the last step has a fraction of
        // 1 and lands exactly on b.
        for (int i = 1; i <= steps; ++i) {
            world.input().InjectTouchMove(0, Vector2::Lerp(a, b, float(i) / steps) + half);
            world.Step(1.f / 60);
        }
        world.input().InjectTouchUp(0, b + half);
        world.StepFrames(2);
    }
};

TEST_F(GestureTriggerTest, DrawnStrokeCompletesTheTriggerWhosePatternItIs) {
    GameObject* level =
        BuildLevel(json::array({Trigger("A", {-250, 300}, {400, 400}, "hline",
                                        {{"showObjects", {"Door"}}, {"hideObjects", {"Wall"}}}),
                                Trigger("B", {250, -300}, {400, 400}, "vline")}));
    GestureTrigger* a = TriggerOf(level, "A");
    GestureTrigger* b = TriggerOf(level, "B");
    ASSERT_NE(a->drawDetector(), nullptr);

    // A is centred on (-250, 300) and 400 wide, so it covers x from -450 to -50, and the stroke
    // stays inside with 30 to spare at each end.
    Stroke({-420, 300}, {-80, 300});  // horizontal, inside A
    EXPECT_TRUE(a->Complete());
    EXPECT_FALSE(b->Complete());
    EXPECT_TRUE(level->transform().Find("Door")->gameObject()->activeSelf());
    EXPECT_FALSE(level->transform().Find("Wall")->gameObject()->activeSelf());

    Stroke({80, -300}, {420, -300});  // horizontal inside B: recognised, but not B's pattern
    EXPECT_FALSE(b->Complete());
    Stroke({250, -470}, {250, -130});  // vertical inside B
    EXPECT_TRUE(b->Complete());
}

TEST_F(GestureTriggerTest, ResultsAreFilteredByPatternId) {
    GameObject* level = BuildLevel(
        json::array({Trigger("A", {0, 0}, {400, 400}, "hline", {{"showObjects", {"Door"}}}),
                     Trigger("Any", {0, 500}, {400, 400}, "")}));
    GestureTrigger* a = TriggerOf(level, "A");
    GestureTrigger* any = TriggerOf(level, "Any");
    GameObject* door = level->transform().Find("Door")->gameObject();
    int completions = 0;
    a->onComplete.Add([&] { ++completions; });
    // Patterns without lines are enough here, since OnRecognize is expected to go by the id alone.
    GesturePattern v{"vline", {}}, h{"hline", {}};

    a->OnRecognize(RecognitionResult::Empty());
    // A high score does not make up for the wrong id: 0.95 is refused here, while 0.8 with the
    // right id completes the trigger below.
    a->OnRecognize(RecognitionResult::Of(v, 0.95f));
    EXPECT_FALSE(a->Complete());
    EXPECT_FALSE(door->activeSelf());

    // An empty idGesture accepts a pattern whatever its id.
    any->OnRecognize(RecognitionResult::Of(v, 0.8f));
    EXPECT_TRUE(any->Complete());

    a->OnRecognize(RecognitionResult::Of(h, 0.8f));
    EXPECT_TRUE(a->Complete());
    // Complete already: the objects are switched again, the completion is not raised again.
    door->SetActive(false);
    a->OnRecognize(RecognitionResult::Of(h, 0.8f));
    EXPECT_TRUE(door->activeSelf());
    EXPECT_EQ(completions, 1);
}

// The line is cut into 30 stretches of 295 / 30, about 9.83 each, and both ends get a point, which
// makes 31.
TEST_F(GestureTriggerTest, HintOf295WideLineIsThirtyOnePointsUnderTheLevelRoot) {
    GameObject* level = BuildLevel(json::array({Trigger("A", {100, 50}, {295, 200}, "wide")}));
    GestureTrigger* a = TriggerOf(level, "A");
    a->ShowHint(false);
    auto points = a->HintPointObjects();
    ASSERT_EQ(points.size(), 31u);
    for (size_t i = 0; i < points.size(); ++i) {
        // The points hang under the level root, not the trigger, so their positions include the
        // trigger's own offset: x runs from 100 - 147.5 = -47.5 to 247.5, with point 15 at 100.
        EXPECT_EQ(points[i]->transform().parentObject(), level);
        Vector3 p = points[i]->transform().localPosition();
        EXPECT_NEAR(p.x, 100 - 147.5f + 295.f * i / 30, 1e-2f) << i;
        EXPECT_NEAR(p.y, 50, 1e-2f) << i;
        EXPECT_TRUE(points[i]->activeSelf());
    }

    a->ShowHint(false);  // shown already: nothing new
    EXPECT_EQ(a->HintPointObjects().size(), 31u);
    // Hiding only deactivates the points and keeps them in the list, which is why the next
    // ShowHint brings the count to 62 instead of back to 31.
    a->HideHint();
    for (GameObject* p : a->HintPointObjects()) EXPECT_FALSE(p->activeSelf());
    a->ShowHint(true);  // hidden since: a second set, built hidden (tutorial)
    auto all = a->HintPointObjects();
    ASSERT_EQ(all.size(), 62u);
    for (size_t i = 31; i < 62; ++i) EXPECT_FALSE(all[i]->activeSelf());
    EXPECT_FLOAT_EQ(a->resultScale(), 1);
}

// Holder doubles everything below it, so the 295 wide line measures 590 under the root and gets 59
// stretches of 10, one point more than that in all. Without the scale it would get 31 points
// spread too far apart.
TEST_F(GestureTriggerTest, ScalesBetweenTriggerAndRootSetTheSpacing) {
    json t = Trigger("A", {0, 0}, {295, 200}, "wide");
    json holder = {{"name", "Holder"},
                   {"rect", {{"size", {600, 600}}, {"scale", {2, 2}}}},
                   {"children", json::array({t})}};
    GameObject* level = BuildLevel(json::array({holder}));
    GestureTrigger* a =
        level->transform().Find("Holder/A")->gameObject()->GetComponent<GestureTrigger>();
    a->ShowHint(false);
    EXPECT_FLOAT_EQ(a->resultScale(), 2);
    EXPECT_EQ(a->HintPointObjects().size(), 60u);  // 590 on screen: 59 stretches
    a->HideHint();
    a->ShowHint(false);  // a rebuilt hint is laid out like the first
    // The scale must be worked out afresh for each hint; carried over from the first one it would
    // come to 4, and the second set would not have 60 points again.
    EXPECT_FLOAT_EQ(a->resultScale(), 2);
    EXPECT_EQ(a->HintPointObjects().size(), 120u);
    // The doubling affects the spacing only: each point keeps its own size.
    Vector3 last = a->HintPointObjects().back()->transform().localScale();
    EXPECT_EQ(last, (Vector3{1, 1, 1}));
}

TEST_F(GestureTriggerTest, GlowRunsAlongThePointsAndFadesIn) {
    GameObject* level = BuildLevel(json::array({Trigger("A", {0, 0}, {295, 200}, "wide")}));
    GestureTrigger* a = TriggerOf(level, "A");
    a->ShowHint(false);
    world.StepFrames(30);
    // Half way after 30 frames, so the fade takes about 60; the 40 that follow run past its end
    // and show that the value stops at 1.
    EXPECT_NEAR(a->hintMul(), 0.5f, 0.02f);
    world.StepFrames(40);
    EXPECT_FLOAT_EQ(a->hintMul(), 1);
    // Read with no step in between, so it is the time the current alphas were computed for. With
    // hintMul at 1 the fade-in no longer plays a part.
    float t = Time::time();
    const float n = 31;
    for (int i : {0, 7, 15, 30}) {
        // One cosine wave spans the 31 points, is brought into 0..1, and then into 0.1..1 so that
        // no point goes fully dark. Growing t moves the bright spot towards higher indices, one
        // full round every 2 seconds. With t at a multiple of 2, point 0 has alpha 1 and point 15
        // about 0.15.
        float expected =
            std::sqrt((std::cos(Mathf::PI * (2 * (n - i) / n + t)) + 1) / 2) * 0.9f + 0.1f;
        EXPECT_NEAR(a->hintList[i]->alpha, expected, 1e-3f) << i;
    }
    for (auto& g : a->hintList) EXPECT_GE(g->alpha, 0.1f - 1e-6f);
}

// The hint counts as shown even though it has no points. Completion needs only a matching id, so a
// pattern the level does not list still works.
TEST_F(GestureTriggerTest, UnknownPatternLogsAndLeavesNoPointsButCanComplete) {
    GameObject* level = BuildLevel(json::array({Trigger("Ghost", {0, 0}, {300, 300}, "ghost")}));
    GestureTrigger* g = TriggerOf(level, "Ghost");
    g->ShowHint(false);
    EXPECT_TRUE(Log::Contains("GesturePattern not found for Ghost"));
    EXPECT_TRUE(g->HintPointObjects().empty());
    EXPECT_TRUE(g->hintShowed());
    g->OnRecognize(RecognitionResult::Of(GesturePattern{"ghost", {}}, 0.9f));
    EXPECT_TRUE(g->Complete());
}

TEST_F(GestureTriggerTest, MissingHintPrefabIsReportedNotFatal) {
    // Cleared before the hint is built. The "wide" pattern does exist in the level, so the absent
    // prefab is the only reason for the empty list.
    GameSettings::Instance().hintPrefab = PrefabRef{};
    GameObject* level = BuildLevel(json::array({Trigger("A", {0, 0}, {295, 200}, "wide")}));
    GestureTrigger* a = TriggerOf(level, "A");
    a->ShowHint(false);
    EXPECT_TRUE(a->HintPointObjects().empty());
    EXPECT_TRUE(Log::Contains("GameSettings.hintPrefab is not set"));
}

}  // namespace
}  // namespace pp
