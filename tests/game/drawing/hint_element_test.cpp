#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/ui/canvas_group.h"
#include "engine/world.h"
#include "game/boot/game_settings.h"
#include "game/drawing/hint_element.h"
#include "game/game_types.h"
#include "platform/haptics/haptics.h"

namespace pp {
namespace {

// The shipped hint point placed at world (100, 200): screen (640, 1160) on a 1080 x 1920 screen.
class HintElementTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        Log::SetEcho(false);
        point = Instantiate("Prefabs/HintPoint");
        ASSERT_NE(point, nullptr);
        point->transform().SetPosition({100, 200, 0});
        hint = point->GetComponent<HintElement>();
        ASSERT_NE(hint, nullptr);
        ring = hint->animationRing.get();
        ASSERT_NE(ring, nullptr);
        Haptics::isEnabled = nullptr;
        Haptics::ClearRequests();
        world.Step(1.f / 60);
    }
    void TearDown() override { Haptics::isEnabled = nullptr; }
    Vector2 At(float dx, float dy) { return {640 + dx, 1160 + dy}; }

    // Slides a finger along x at height dy; returns the dx of the frame the ring came on
    // (NAN if never) and counts the frames in which it came on.
    float Slide(float dy, float from, float to, float step, int* reactions = nullptr) {
        float hitAt = NAN;
        for (float dx = from; step > 0 ? dx <= to : dx >= to; dx += step) {
            bool before = ring->activeSelf();
            world.input().InjectTouchMove(0, At(dx, dy));
            world.Step(1.f / 60);
            if (!before && ring->activeSelf()) {
                if (std::isnan(hitAt)) hitAt = dx;
                if (reactions) ++*reactions;
            }
        }
        return hitAt;
    }

    World world;
    GameObject* point = nullptr;
    HintElement* hint = nullptr;
    GameObject* ring = nullptr;
};

TEST_F(HintElementTest, PrefabIsAFadingPointWithAnIdleRing) {
    EXPECT_NE(point->GetComponent<CanvasGroup>(), nullptr);
    EXPECT_FALSE(ring->activeSelf());
}

TEST_F(HintElementTest, PassingFingerTriggersWhenItStartsToLeave) {
    // 6 px beside the point: never within 5 px; ready at dx -10 (d 136), closest at -2 and +2
    // (d 40 both: not growing), moving away at +6.
    world.input().InjectTouchDown(0, At(-30, 6));
    world.Step(1.f / 60);
    EXPECT_FLOAT_EQ(Slide(6, -30, 30, 4), 6);
}

TEST_F(HintElementTest, FingerWithinFivePixelsTriggersAtOnce) {
    world.input().InjectTouchDown(0, At(-30, 0));
    world.Step(1.f / 60);
    EXPECT_FLOAT_EQ(Slide(0, -30, 30, 4), -2);
}

TEST_F(HintElementTest, ReactsOncePerPressAndAgainAfterLifting) {
    world.input().InjectTouchDown(0, At(-30, 0));
    world.Step(1.f / 60);
    int reactions = 0;
    Slide(0, -30, 30, 4, &reactions);
    Slide(0, 30, -30, -4, &reactions);
    Slide(0, -30, 30, 4, &reactions);
    EXPECT_EQ(reactions, 1);
    ASSERT_EQ(Haptics::Requests().size(), 1u);
    EXPECT_EQ(Haptics::Requests()[0].kind, HapticRequest::Kind::Vibrate);
    EXPECT_EQ(Haptics::Requests()[0].durationMs, GameSettings::Instance().vibrationDuration);
    EXPECT_EQ(Haptics::Requests()[0].amplitude, GameSettings::Instance().vibrationAmplitude);

    world.input().InjectTouchUp(0, At(30, 0));
    world.StepFrames(2);
    EXPECT_FALSE(ring->activeSelf());
    EXPECT_FALSE(hint->ready);

    // The mouse counts as a press too.
    world.input().InjectMouseMove(At(-30, 0));
    world.input().InjectMouseButton(0, true);
    world.Step(1.f / 60);
    for (float dx = -26; dx <= 10 && !ring->activeSelf(); dx += 4) {
        world.input().InjectMouseMove(At(dx, 0));
        world.Step(1.f / 60);
    }
    EXPECT_TRUE(ring->activeSelf());
    EXPECT_EQ(Haptics::Requests().size(), 2u);
}

TEST_F(HintElementTest, VibrationOffStillShowsTheRing) {
    Haptics::isEnabled = [] { return false; };
    world.input().InjectTouchDown(0, At(-30, 0));
    world.Step(1.f / 60);
    Slide(0, -30, 30, 4);
    EXPECT_TRUE(ring->activeSelf());
    EXPECT_TRUE(Haptics::Requests().empty());
}

TEST_F(HintElementTest, FarPointerNeverGetsReady) {
    world.input().InjectTouchDown(0, At(-60, 16));
    world.Step(1.f / 60);
    EXPECT_TRUE(std::isnan(Slide(16, -60, 60, 4)));  // 16 px away: 256 > 225 at best
    EXPECT_FALSE(hint->ready);
}

}  // namespace
}  // namespace pp
