/*
 * Checks how injected touches and mouse input become finger-down and per-frame gesture events. The
 * fixture's handlers record those events into vectors, and a test injects input, steps the world
 * one frame and reads the vectors. Injected input shows up in them only after a step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/world.h"
#include "platform/input/finger_input.h"

namespace pp {
namespace {

class FingerInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject::Create("Input")->AddComponent<FingerInput>();
        FingerInput::onFingerDown.Add([this](const Finger& f) { downs.push_back(f.index); });
        FingerInput::onGesture.Add([this](const std::vector<Finger>& fingers) {
            gestures.push_back(FingerInput::GetScreenDelta(fingers));
            counts.push_back(static_cast<int>(fingers.size()));
        });
    }
    // Gestures and counts are emptied first, so they hold the last frame only, while downs keeps
    // growing through the whole test.
    void frame() {
        gestures.clear();
        counts.clear();
        world.Step(1.f / 60);
    }
    InputState& in() { return world.input(); }

    World world;
    std::vector<int> downs;
    std::vector<Vector2> gestures;
    std::vector<int> counts;
};

TEST_F(FingerInputTest, GestureCarriesTheAverageDeltaOfTheFingersEachFrame) {
    in().InjectTouchDown(3, {100, 100});
    in().InjectTouchDown(7, {300, 100});
    frame();
    EXPECT_EQ(downs, (std::vector<int>{3, 7}));
    ASSERT_EQ(gestures.size(), 1u);
    EXPECT_EQ(gestures[0], (Vector2{0, 0}));

    in().InjectTouchMove(3, {130, 110});
    in().InjectTouchMove(7, {310, 90});
    frame();
    ASSERT_EQ(gestures.size(), 1u);
    EXPECT_EQ(gestures[0], (Vector2{20, 0}));  // (30 + 10) / 2, (10 - 10) / 2
    EXPECT_EQ(downs.size(), 2u) << "moving is no new finger";

    // Finger 3 no longer counts towards the average: finger 7 alone moves from 310 to 320, giving
    // 10 rather than 5.
    in().InjectTouchUp(3, {130, 110});
    in().InjectTouchMove(7, {320, 90});
    frame();
    ASSERT_EQ(counts, (std::vector<int>{1})) << "a lifted finger leaves the gesture";
    EXPECT_EQ(gestures[0], (Vector2{10, 0}));

    in().InjectTouchUp(7, {320, 90});
    // The second step clears what the release frame recorded, so the check covers a frame with no
    // fingers left.
    frame();
    frame();
    EXPECT_TRUE(gestures.empty()) << "no gesture without fingers";
}

TEST_F(FingerInputTest, MouseActsAsOneFingerWhenNoTouchIsPresent) {
    in().InjectMouseMove({50, 60});
    frame();
    EXPECT_TRUE(gestures.empty());
    in().InjectMouseButton(0, true);
    frame();
    EXPECT_EQ(downs, (std::vector<int>{FingerInput::MouseFingerIndex}));
    // The delta runs from the press position: 71 - 50 = 21 and 65 - 60 = 5.
    in().InjectMouseMove({71, 65});
    frame();
    ASSERT_EQ(gestures.size(), 1u);
    EXPECT_EQ(gestures[0], (Vector2{21, 5}));
    in().InjectMouseButton(0, false);
    frame();
    EXPECT_TRUE(gestures.empty());
    // The released finger stays listed for this frame with up set, although it no longer makes a
    // gesture.
    EXPECT_TRUE(FingerInput::Fingers().at(0).up);
}

TEST_F(FingerInputTest, AFrameIsProcessedOnceWhateverTheNumberOfDrivers) {
    // With SetUp's driver this makes two; if each processed the frame, both sizes below would be
    // 2.
    GameObject::Create("Input2")->AddComponent<FingerInput>();
    in().InjectTouchDown(1, {10, 10});
    frame();
    EXPECT_EQ(downs.size(), 1u);
    EXPECT_EQ(gestures.size(), 1u);
}

}  // namespace
}  // namespace pp
