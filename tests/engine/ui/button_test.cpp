/*
 * Checks how pointer input reaches buttons. Injected mouse or touch input is handled by the next
 * World step, which finds the topmost graphic under the pointer, and a button clicks when press
 * and release both land on it. The fixture's Press and Release take world positions, convert them
 * to screen positions and step one frame each, and Tap is the two in a row. Clicks are counted in
 * the test's own ints through captured pointers.
 */
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace pp {
namespace {

// Buttons without any renderer: routing works on the object tree alone.
class ButtonTest : public ::testing::Test {
  protected:
    Button* MakeButton(const std::string& name, Vector2 pos, Vector2 size, int* clicks,
                       GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent, true);
        go->transform().SetAnchoredPosition(pos);
        go->transform().SetSizeDelta(size);
        // The image gives the button an area that a pointer can hit.
        go->AddComponent<Image>();
        auto* b = go->AddComponent<Button>();
        b->onClick.Add([clicks] { ++*clicks; });
        return b;
    }
    // The pointer is moved before the button goes down, so the press is judged at the new place.
    // The step is part of the helper, so a press and its release fall in different frames.
    void Press(Vector2 world) {
        w.input().InjectMouseMove(Camera::WorldToScreen(world));
        w.input().InjectMouseButton(0, true);
        w.Step(1.f / 60);
    }
    void Release(Vector2 world) {
        w.input().InjectMouseMove(Camera::WorldToScreen(world));
        w.input().InjectMouseButton(0, false);
        w.Step(1.f / 60);
    }
    void Tap(Vector2 world) {
        Press(world);
        Release(world);
    }
    // GoogleTest builds a new fixture for each test, so objects and input state do not carry over
    // from one test to the next.
    World w;
};

TEST_F(ButtonTest, ClickFiresOnReleaseOverTheSameButton) {
    int a = 0, b = 0;
    MakeButton("a", {0, 0}, {200, 100}, &a);
    MakeButton("b", {0, 300}, {200, 100}, &b);
    Press({0, 0});
    EXPECT_EQ(a, 0) << "a press alone does not click";
    Release({10, 10});
    EXPECT_EQ(a, 1);

    Press({0, 0});
    Release({0, 300});
    EXPECT_EQ(a, 1) << "released over another button";
    EXPECT_EQ(b, 0) << "the other button never got the press";

    Press({0, 0});
    Release({0, -500});
    EXPECT_EQ(a, 1) << "released over nothing";
}

TEST_F(ButtonTest, TopmostTargetGetsThePress) {
    int under = 0, over = 0;
    MakeButton("under", {0, 0}, {300, 300}, &under);
    MakeButton("over", {0, 0}, {100, 100}, &over);
    Tap({0, 0});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    // At x = 120 the tap is inside the lower button, which reaches to 150, but outside the upper
    // one, which ends at 50.
    Tap({120, 0});
    EXPECT_EQ(under, 1);

    // A plain image on top blocks the button below; one that is no raycast target does not.
    GameObject* cover = GameObject::Create("cover", nullptr, true);
    cover->transform().SetSizeDelta({1000, 1000});
    Image* img = cover->AddComponent<Image>();
    Tap({0, 0});
    EXPECT_EQ(over, 1);
    img->raycastTarget = false;
    Tap({0, 0});
    EXPECT_EQ(over, 2);
}

TEST_F(ButtonTest, ChildGraphicsPressTheirButton) {
    int n = 0;
    Button* b = MakeButton("b", {0, 0}, {100, 100}, &n);
    GameObject* label = GameObject::Create("label", b->gameObject(), true);
    label->transform().SetSizeDelta({300, 50});  // wider than the button
    label->AddComponent<Image>();
    // At x = 140 only the label is hit, since it reaches to 150 and the button to 50. The press
    // goes up from the label to its parent button.
    Tap({140, 0});
    EXPECT_EQ(n, 1);
}

TEST_F(ButtonTest, InteractableFlagsGroupsAndRaycasters) {
    int n = 0;
    GameObject* panel = GameObject::Create("panel", nullptr, true);
    panel->transform().SetSizeDelta({1080, 1920});
    auto* raycaster = panel->AddComponent<GraphicRaycaster>();
    auto* group = panel->AddComponent<CanvasGroup>();
    Button* b = MakeButton("b", {0, 0}, {100, 100}, &n, panel);

    // Each step below switches one thing off, taps, and switches it back on. The tap at the end
    // clicks only if all of them were restored.
    b->interactable = false;
    Tap({0, 0});
    EXPECT_EQ(n, 0);
    b->interactable = true;

    group->interactable = false;
    Tap({0, 0});
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject()) << "still hit, only not interactable";
    group->interactable = true;

    // Unlike a group that is not interactable, one that does not block raycasts is not hit at all,
    // so the pointer counts as over nothing. A disabled raycaster on the panel has the same effect
    // on the button beneath it.
    group->blocksRaycasts = false;
    Tap({0, 0});
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    group->blocksRaycasts = true;

    raycaster->SetEnabled(false);
    Tap({0, 0});
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    raycaster->SetEnabled(true);

    Tap({0, 0});
    EXPECT_EQ(n, 1);
}

TEST_F(ButtonTest, TouchesRouteByFingerAndHideTheMouse) {
    int n = 0;
    MakeButton("b", {0, 0}, {100, 100}, &n);
    Vector2 on = Camera::WorldToScreen({0, 0}), off = Camera::WorldToScreen({0, 500});
    // Finger and mouse go down and up at the same spot in the same frames, so counting both would
    // give 2.
    w.input().InjectTouchDown(3, on);
    w.input().InjectMouseMove(on);  // the mouse a touch screen also reports
    w.input().InjectMouseButton(0, true);
    w.Step(1.f / 60);
    w.input().InjectTouchUp(3, on);
    w.input().InjectMouseButton(0, false);
    w.Step(1.f / 60);
    EXPECT_EQ(n, 1) << "one click, not one per pointer";

    // Down on the button, then 500 units away in a frame of its own, then up: the release is
    // judged where the finger is lifted, so n stays at 1.
    w.input().InjectTouchDown(4, on);
    w.Step(1.f / 60);
    w.input().InjectTouchMove(4, off);
    w.Step(1.f / 60);
    w.input().InjectTouchUp(4, off);
    w.Step(1.f / 60);
    EXPECT_EQ(n, 1) << "the finger slid off before lifting";
}

TEST_F(ButtonTest, ButtonDestroyedByItsOwnClickIsSafe) {
    int n = 0;
    Button* b = MakeButton("b", {0, 0}, {100, 100}, &n);
    // Added after the counting handler, and runs while the click is still being raised. The button
    // is gone once Tap returns, so b must not be used from there on and the test looks the object
    // up by name.
    b->onClick.Add([b] { Destroy(b->gameObject()); });
    Tap({0, 0});
    EXPECT_EQ(n, 1);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
}

}  // namespace
}  // namespace pp
