/*
 * Renders particles and animated UI through the UI fixture and judges the result by reading pixels
 * back. Objects are placed first, Frame then draws them, and only after that are pixels compared
 * with a tolerance per channel. Particles are set up to stay still, so that the colour at a given
 * point is predictable.
 */
#include "engine/engine_types.h"
#include "engine/fx/animation_clip.h"
#include "engine/fx/particle_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_fixture.h"

namespace pp {
namespace {

class FxDrawTest : public UiFixture {
  protected:
    void SetUp() override { RegisterEngineTypes(); }
    // One still red particle of 100 units at (x, 0).
    ParticleSystem* dot(float x, GameObject* parent = nullptr) {
        GameObject* go = Rect("Fx", {x, 0}, {10, 10}, parent);
        auto* ps = go->AddComponent<ParticleSystem>();
        // Stops and clears whatever began when the component was added, so that the settings below
        // apply to a fresh start. With no rate, no speed and a zero radius, the single Emit gives
        // one particle that stays at the object's position.
        ps->Stop(true, true);
        ps->rateOverTime = 0;
        ps->startSpeed = 0;
        ps->startSize = 100;
        ps->startLifetime = 10;
        ps->shape.radius = 0;
        ps->startColor = {1, 0, 0, 1};
        ps->Play();
        ps->Emit(1);
        return ps;
    }
};

TEST_F(FxDrawTest, ParticlesDrawWhereTheyAreAndNotWhenHidden) {
    ParticleSystem* shown = dot(-300);
    ParticleSystem* hidden = dot(0);
    ParticleSystem* faded = dot(300);
    // Hiding is tested in two ways: an inactive object, and a canvas group with alpha 0 on an
    // object that stays active.
    hidden->gameObject()->SetActive(false);
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    Frame();
    EXPECT_TRUE(IsColor(Pixel({-300, 0}), 255, 0, 0, 8));
    // The dot reaches 50 units from its centre, so 45 is just inside the rim. The wide tolerance
    // lets red be anything up to 200, but not the full 255.
    EXPECT_TRUE(IsColor(Pixel({-300 + 45, 0}), 0, 0, 0, 200));  // the rim is soft
    EXPECT_TRUE(IsColor(Pixel({-300, 120}), 0, 0, 0));
    EXPECT_TRUE(IsColor(Pixel({0, 0}), 0, 0, 0));
    EXPECT_TRUE(IsColor(Pixel({300, 0}), 0, 0, 0));
    EXPECT_EQ(shown->particleCount(), 1);
}

TEST_F(FxDrawTest, ClipAnimatesCanvasGroupAlphaAndGraphicColour) {
    GameObject* root = Rect("Widget", {0, 0}, {200, 200});
    auto* group = root->AddComponent<CanvasGroup>();
    auto* image = Rect("Back", {0, 0}, {200, 200}, root)->AddComponent<Image>();
    AnimationClipData d;
    d.name = "Show";
    d.curves = {{"", "alpha", AnimationCurve::Linear(0, 0, 1, 1)},
                {"Back", "color.g", AnimationCurve::Linear(0, 1, 1, 0)}};
    auto* anim = root->AddComponent<Animation>();
    // Play without a name uses this clip, so it has to be set first.
    anim->clip = AnimationClip::FromData(d);
    ASSERT_TRUE(anim->Play());
    Frame();
    EXPECT_TRUE(IsColor(Pixel({0, 0}), 0, 0, 0, 8));  // alpha near 0
    // The step runs past the one-second clip, which leaves its end values in place: alpha 1 and
    // green 0. Red and blue are not animated and stay at 255, so the pixel turns magenta.
    world.StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FLOAT_EQ(image->color.g, 0);
    EXPECT_TRUE(IsColor(Pixel({0, 0}), 255, 0, 255));
}

}  // namespace
}  // namespace pp
