/*
 * Drives LineDraw with injected mouse and touch input, one world step per pointer sample, and
 * checks three results: the stroke's own points in screen pixels, the points handed to the
 * UILineRenderer, and the pencil states raised on the way. The fixture builds a small level by
 * hand, so that a stroke can be followed frame by frame through growth, release, a second finger
 * and level completion. The last test repeats a short stroke on the shipped level prefabs, which
 * have to be wired the same way.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/ui/ui_line_renderer.h"
#include "engine/world.h"
#include "game/boot/game_settings.h"
#include "game/drawing/line_draw.h"
#include "game/game_types.h"
#include "game/level/base_level.h"

namespace pp {
namespace {

// A level root over the whole canvas with its stroke line; screen centre (540, 960).
class LineDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        Log::SetEcho(false);
        GameSettings::Instance().lineThickness = 14;
        root = GameObject::Create("Level", nullptr, true);
        // The root stays inactive while it is put together, so that LineDraw already has its line,
        // and the settings their thickness, when SetActive(true) brings the components to life.
        root->SetActive(false);
        root->transform().SetSizeDelta({1080, 1920});
        level = root->AddComponent<BaseLevel>();
        GameObject* lineObject = GameObject::Create("Line", root, true);
        lineObject->transform().SetAnchorMin({0, 0});
        lineObject->transform().SetAnchorMax({1, 1});
        lineObject->transform().SetSizeDelta({0, 0});
        renderer = lineObject->AddComponent<UILineRenderer>();
        // Created after the line, so the line starts below it. Without this sibling the line would
        // be last anyway and the test of the drawing order would prove nothing.
        GameObject::Create("Picture", root, true);
        draw = root->AddComponent<LineDraw>();
        draw->line = renderer;
        root->SetActive(true);
        LineDraw::setPensilState.Add([this](bool v) { states.push_back(v); });
    }
    // One call is one pointer sample: position and button are both set before the step, so the
    // frame sees them together. Repeating a call with down = true keeps the button held.
    void Mouse(Vector2 p, bool down) {
        world.input().InjectMouseMove(p);
        world.input().InjectMouseButton(0, down);
        world.Step(1.f / 60);
    }

    World world;
    GameObject* root = nullptr;
    BaseLevel* level = nullptr;
    UILineRenderer* renderer = nullptr;
    LineDraw* draw = nullptr;
    std::vector<bool> states;
};

TEST_F(LineDrawTest, RendererTakesTheSettingsAndDrawsOnTop) {
    EXPECT_EQ(renderer->lineThickness, 14);
    EXPECT_EQ(renderer->color, GameSettings::Instance().lineColor);
    EXPECT_TRUE(renderer->relativeSize);
    EXPECT_FALSE(renderer->lineList);
    EXPECT_EQ(renderer->transform().GetSiblingIndex(), root->transform().childCount() - 1);
}

TEST_F(LineDrawTest, StrokeGrowsInStepsWhileItsEndFollowsThePointer) {
    Mouse({540, 960}, true);
    EXPECT_TRUE(draw->drawing);
    EXPECT_TRUE(draw->points.empty());  // nothing added on the first frame
    EXPECT_EQ(states, (std::vector<bool>{true}));

    Mouse({550, 960}, true);
    Mouse({552, 960}, true);
    ASSERT_EQ(draw->points.size(), 2u);
    // The limit is compared as a squared distance: 4 * 4 = 16 and 6 * 6 = 36 stay within 40, so
    // the last point is moved and the count stays at 2.
    for (float x : {554.f, 556.f}) {  // within sqrt(40) of the fixed point 550: the end moves
        Mouse({x, 960}, true);
        EXPECT_EQ(draw->points.size(), 2u);
        EXPECT_EQ(draw->points.back(), (Vector2{x, 960}));
    }
    Mouse({557, 960}, true);  // 49 > 40 from 550: the end stays, a new end follows the pointer
    EXPECT_EQ(draw->points.size(), 3u);
    EXPECT_EQ(draw->points[1], (Vector2{557, 960}));

    ASSERT_EQ(renderer->points.size(), 3u);
    // The renderer works in fractions of its rect, not in pixels. The line is stretched over the
    // 1080 x 1920 root, so pixel (550, 960) becomes about (0.509, 0.5).
    EXPECT_NEAR(renderer->points[0].x, 550.f / 1080, 1e-5f);
    EXPECT_NEAR(renderer->points[0].y, 0.5f, 1e-5f);
    EXPECT_EQ(states.size(), 1u);  // nothing more while drawing

    Mouse({557, 960}, false);
    EXPECT_FALSE(draw->drawing);
    EXPECT_TRUE(draw->points.empty());
    EXPECT_TRUE(renderer->points.empty());
    world.StepFrames(2);
    EXPECT_EQ(states, (std::vector<bool>{true, false, false, false}));  // false in every idle frame
}

TEST_F(LineDrawTest, ASlowlyDrawnCurveShowsAsDrawn) {
    // A quarter circle drawn one pixel a frame: every point of the line lies on it.
    const Vector2 centre{540, 960};
    const float radius = 200;
    Mouse(centre + Vector2{radius, 0}, true);
    for (int i = 0; i <= 314; ++i) {
        // An angle step of 1/200 on a radius of 200 is an arc of 1 px, and 314 steps make 1.57
        // radians, about a quarter turn.
        const float a = i / 200.f;
        Mouse(centre + Vector2{radius * std::cos(a), radius * std::sin(a)}, true);
    }
    // A point is fixed at the first whole pixel beyond sqrt(40), so every 7 px. The 314 px arc
    // gives about 45 points, which leaves 20 as a loose lower bound.
    ASSERT_GT(draw->points.size(), 20u);
    for (Vector2 p : draw->points) EXPECT_NEAR((p - centre).magnitude(), radius, 0.5f);
}

TEST_F(LineDrawTest, SecondFingerEndsTheStrokeAndClearsTheLine) {
    world.input().InjectTouchDown(0, {300, 300});
    world.Step(1.f / 60);
    for (float x = 310; x <= 360; x += 10) {
        world.input().InjectTouchMove(0, {x, 300});
        world.Step(1.f / 60);
    }
    // There must be a visible stroke at this moment, or the checks for a cleared line below would
    // pass without anything having been cleared.
    ASSERT_TRUE(draw->drawing);
    EXPECT_EQ(draw->points.back(), (Vector2{360, 300}));  // touches are followed, not the mouse
    ASSERT_FALSE(renderer->points.empty());

    world.input().InjectTouchDown(1, {800, 800});
    world.Step(1.f / 60);
    EXPECT_FALSE(draw->drawing);
    EXPECT_TRUE(renderer->points.empty());
    EXPECT_EQ(states.back(), false);
    // Lifting the second finger does not resume the stroke as a new one on its own frame...
    world.input().InjectTouchUp(1, {800, 800});
    world.Step(1.f / 60);
    EXPECT_FALSE(draw->drawing);
    // ...the remaining single finger starts a fresh stroke the frame after.
    world.Step(1.f / 60);
    EXPECT_TRUE(draw->drawing);
    EXPECT_TRUE(draw->points.empty());
}

TEST_F(LineDrawTest, CompleteLevelNeverRaisesThePencil) {
    Mouse({540, 960}, true);
    Mouse({560, 960}, true);
    Mouse({580, 960}, true);
    // Set in the middle of a stroke: the next frame has to end the stroke and clear the line
    // although the button is still held.
    level->complete = true;
    Mouse({600, 960}, true);
    EXPECT_FALSE(draw->drawing);
    EXPECT_TRUE(renderer->points.empty());
    // Emptied so that the five frames below are counted alone. Each must raise exactly one false,
    // even with the button down and the pointer moving.
    states.clear();
    for (int i = 0; i < 5; ++i) Mouse({600.f + 10 * i, 960}, true);
    EXPECT_EQ(states, std::vector<bool>(5, false));
}

TEST(ShippedLevelLine, EveryLevelTracesStrokesAboveItsPicture) {
    for (const char* name :
         {"Levels/Level0000", "Levels/Level0001", "Levels/Level0002", "Levels/Level0003"}) {
        // A world for each level keeps the held button and the objects of one level out of the
        // next.
        World w;
        RegisterGameTypes();
        Log::SetEcho(false);
        GameObject* level = Instantiate(name);
        ASSERT_NE(level, nullptr) << name;
        LineDraw* draw = level->GetComponent<LineDraw>();
        ASSERT_NE(draw, nullptr) << name;
        ASSERT_NE(draw->line.get(), nullptr) << name;
        EXPECT_EQ(draw->line->transform().GetSiblingIndex(), level->transform().childCount() - 1)
            << name;
        w.input().InjectMouseMove({500, 900});
        w.input().InjectMouseButton(0, true);
        w.Step(1.f / 60);
        for (float x = 510; x <= 560; x += 10) {
            w.input().InjectMouseMove({x, 900});
            w.Step(1.f / 60);
        }
        // The press at 500 adds no point. The six moves from 510 to 560 are 10 px apart, 100 > 40
        // when squared, so each adds one.
        EXPECT_EQ(draw->line->points.size(), 6u) << name;
    }
}

}  // namespace
}  // namespace pp
