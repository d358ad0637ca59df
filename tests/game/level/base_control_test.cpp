/*
 * Drives a control with injected touches and checks that it reports only the finger whose id it
 * holds, then nothing once that finger is gone.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/world.h"
#include "game/level/base_control.h"

namespace pp {
namespace {

TEST(BaseControl, FollowsOnlyItsOwnFingerUntilItLifts) {
    World w;
    auto* control = GameObject::Create("Control")->AddComponent<BaseControl>();
    EXPECT_EQ(control->touchId, -1);
    EXPECT_FALSE(control->IsTouched());
    EXPECT_EQ(control->GetTouchPosition(), (Vector3{0, 0, 0}));

    // Finger 1 is also down, but its position must not be picked up.
    control->touchId = 3;
    w.input().InjectTouchDown(1, {10, 20});
    w.input().InjectTouchDown(3, {300, 400});
    w.Step(1.f / 60);
    EXPECT_TRUE(control->IsTouched());
    EXPECT_EQ(control->GetTouchPosition(), (Vector3{300, 400, 0}));

    w.input().InjectTouchUp(3, {310, 410});
    w.Step(1.f / 60);
    EXPECT_FALSE(control->IsTouched());  // ended this frame: no longer touched
    EXPECT_EQ(control->GetTouchPosition(), (Vector3{310, 410, 0}));
    // The lift position lasts one frame, then the zero vector returns.
    w.Step(1.f / 60);
    EXPECT_EQ(control->GetTouchPosition(), (Vector3{0, 0, 0}));

    // 540 of 1080 and 480 of 1920.
    Vector3 v = control->GetViewPortPosition({540, 480, 0});
    EXPECT_FLOAT_EQ(v.x, 0.5f);
    EXPECT_FLOAT_EQ(v.y, 0.25f);
}

}  // namespace
}  // namespace pp
