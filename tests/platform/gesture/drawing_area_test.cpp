/*
 * Drives a DrawingArea with injected mouse and touch input and checks which strokes it turns into
 * recognition results. The fixture builds a world with a recognizer on a parent object and the
 * area on its child, and a listener copies what the area reports into a shared list. The stroke
 * helpers inject an event, then step the world one frame, so that press, moves and lift fall in
 * separate frames. Tests then read that list along with the area's own stroke state.
 */
#include "platform/gesture/drawing_area.h"

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace pp {
namespace {

// A drawing area of 400 x 400 world units centred on the screen, with a horizontal-line, a
// vertical-line and a two-line cross pattern. The screen has half the canvas resolution, so
// one screen pixel is two world units.
class DrawingAreaTest : public ::testing::Test {
  protected:
    World world;
    DrawingArea* area = nullptr;
    std::vector<RecognitionResult> results;

    void SetUp() override {
        world.screenSize = {540, 960};
        GameObject* root = GameObject::Create("Level", nullptr, true);
        root->transform().SetSizeDelta({400, 400});
        auto* rec = root->AddComponent<GestureRecognizer>();
        rec->patterns = {
            {"horizontal", {{{{0.1f, 0.5f}, {0.9f, 0.5f}}}}},
            {"vertical", {{{{0.5f, 0.1f}, {0.5f, 0.9f}}}}},
            {"cross", {{{{0.1f, 0.1f}, {0.9f, 0.9f}}}, {{{0.1f, 0.9f}, {0.9f, 0.1f}}}}},
        };
        // Anchors from 0 to 1 with no extra size stretch the child over its parent, so the area
        // spans -200 to 200 on both axes.
        GameObject* go = GameObject::Create("Area", root, true);
        go->transform().SetAnchorMin({0, 0});
        go->transform().SetAnchorMax({1, 1});
        go->transform().SetSizeDelta({0, 0});
        area = go->AddComponent<DrawingArea>();
        area->recognizer = rec;
        // Refusals arrive here too, as empty results, so the list's size counts verdicts and not
        // just matches.
        area->onRecognize.Add([this](const RecognitionResult& r) { results.push_back(r); });
        world.Step(1.f / 60);
    }

    // Screen position of a world point.
    static Vector2 S(Vector2 world) { return Camera::WorldToScreen(world); }

    // Draws a straight stroke with the mouse, one frame per step.
    void MouseStroke(Vector2 from, Vector2 to, int steps = 10) {
        InputState& in = world.input();
        in.InjectMouseMove(S(from));
        in.InjectMouseButton(0, true);
        world.Step(1.f / 60);
        for (int i = 1; i <= steps; ++i) {
            // The cast keeps i / steps from being an integer division, which would stay 0 until
            // the last step. From -150 to 150 in 10 steps the pointer moves 30 units a frame, and
            // the last move lands on the end point.
            in.InjectMouseMove(S(Vector2::Lerp(from, to, static_cast<float>(i) / steps)));
            world.Step(1.f / 60);
        }
        in.InjectMouseButton(0, false);
        world.Step(1.f / 60);
    }

    void TouchStroke(int finger, Vector2 from, Vector2 to, int steps = 10) {
        InputState& in = world.input();
        in.InjectTouchDown(finger, S(from));
        world.Step(1.f / 60);
        for (int i = 1; i <= steps; ++i) {
            in.InjectTouchMove(finger, S(Vector2::Lerp(from, to, static_cast<float>(i) / steps)));
            world.Step(1.f / 60);
        }
        in.InjectTouchUp(finger, S(to));
        world.Step(1.f / 60);
    }

    std::string LastId() const {
        if (results.empty()) return "<none>";
        return results.back().IsEmpty() ? "" : results.back().gesture.id;
    }
};

TEST_F(DrawingAreaTest, MouseStrokeIsRecognisedWhenTheButtonIsReleased) {
    InputState& in = world.input();
    in.InjectMouseMove(S({-150, 10}));
    in.InjectMouseButton(0, true);
    world.Step(1.f / 60);
    for (int x = -150; x <= 150; x += 30) {
        in.InjectMouseMove(S({static_cast<float>(x), 10}));
        world.Step(1.f / 60);
        EXPECT_TRUE(area->drawing());
    }
    EXPECT_TRUE(results.empty()) << "nothing is reported before the lift";
    EXPECT_NEAR(area->currentStroke().back().x, 150, 0.01f) << "the stroke is kept in world units";
    in.InjectMouseButton(0, false);
    world.Step(1.f / 60);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(LastId(), "horizontal");
    EXPECT_GT(results.back().score, 0.9f);
    EXPECT_FALSE(area->drawing());
}

TEST_F(DrawingAreaTest, TouchStrokeIsRecognisedInAnyDirection) {
    TouchStroke(3, {20, 160}, {10, -170});
    EXPECT_EQ(LastId(), "vertical");
    TouchStroke(4, {20, -160}, {10, 170});
    EXPECT_EQ(LastId(), "vertical");
    EXPECT_EQ(results.size(), 2u);
}

TEST_F(DrawingAreaTest, StrokesThatBeginOutsideOrWhileDisabledAreIgnored) {
    // The moves reach x = -260, -220, then -180, which is inside: entering the area later does not
    // start a stroke.
    MouseStroke({-300, 0}, {100, 0});  // begins left of the area
    area->SetEnabled(false);
    // This stroke lies wholly inside, so the disabled state alone must keep the results empty.
    MouseStroke({-150, 0}, {150, 0});
    EXPECT_TRUE(results.empty());
    area->SetEnabled(true);
    MouseStroke({-150, 0}, {150, 0});
    EXPECT_EQ(LastId(), "horizontal");
}

TEST_F(DrawingAreaTest, SecondFingerCancelsTheStrokeUntilAllFingersAreUp) {
    InputState& in = world.input();
    in.InjectTouchDown(0, S({-150, 0}));
    world.Step(1.f / 60);
    in.InjectTouchMove(0, S({0, 0}));
    world.Step(1.f / 60);
    ASSERT_TRUE(area->drawing());
    in.InjectTouchDown(1, S({0, 100}));
    world.Step(1.f / 60);
    EXPECT_FALSE(area->drawing());
    EXPECT_TRUE(area->currentStroke().empty());
    in.InjectTouchUp(1, S({0, 100}));  // finger 0 stays down and moves on
    world.Step(1.f / 60);
    // Finger 0 completes what would be a horizontal line, had the second finger not cancelled it.
    in.InjectTouchMove(0, S({150, 0}));
    world.Step(1.f / 60);
    EXPECT_FALSE(area->drawing());
    in.InjectTouchUp(0, S({150, 0}));
    // Further frames after the last lift give a late verdict the chance to show up.
    world.StepFrames(2);
    EXPECT_TRUE(results.empty()) << "a cancelled stroke gets no verdict";
    TouchStroke(0, {-150, 0}, {150, 0});
    EXPECT_EQ(LastId(), "horizontal");
}

TEST_F(DrawingAreaTest, TwoLinesDrawnOneAfterTheOtherFormOneGesture) {
    TouchStroke(0, {-160, -160}, {160, 160});
    EXPECT_EQ(LastId(), "") << "one line of the cross alone is refused";
    TouchStroke(0, {-160, 160}, {160, -160});
    EXPECT_EQ(LastId(), "cross");
    EXPECT_TRUE(area->strokes().empty()) << "an accepted gesture starts a new one";

    // The same two lines with a long pause between them are two separate gestures.
    TouchStroke(0, {-160, -160}, {160, 160});
    world.StepSeconds(area->multiStrokeDelay + 0.2f);
    TouchStroke(0, {-160, 160}, {160, -160});
    EXPECT_EQ(LastId(), "");
    // Four strokes, four verdicts: refused, cross, refused, refused.
    EXPECT_EQ(results.size(), 4u);
}

}  // namespace
}  // namespace pp
