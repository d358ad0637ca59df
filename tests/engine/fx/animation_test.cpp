/*
 * Plays keyframe clips on game objects and checks the transform values they leave behind. A clip
 * comes either from a prefab that names it or from data assembled in the test, is played by an
 * Animation component, and moves forward only when the world is stepped. Bad clip data has to fail
 * while the clip or prefab is being built, before anything plays.
 */
#include <gtest/gtest.h>

#include "engine/engine_types.h"
#include "engine/fx/animation_clip.h"
#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/world.h"

namespace pp {
namespace {

class AnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterEngineTypes();
        Log::SetEcho(false);
    }
    World world;
};

TEST_F(AnimationTest, ShippedClipPlaysFromPrefabAndEndsAtItsLastKey) {
    Prefab p{
        "Test/Anim", "Test/Anim.json",
        json::parse(
            R"({"name": "W", "rect": {}, "components": [{"type": "Animation", "clip": "Animations/PopIn"}]})")};
    GameObject* go = Instantiate(p);
    auto* anim = go->GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    ASSERT_TRUE(anim->clip);
    EXPECT_EQ(anim->clip.name(), "PopIn");
    EXPECT_FLOAT_EQ(anim->clip.length(), 0.4f);
    // playAutomatically: started and applied at time 0 before the first frame.
    EXPECT_TRUE(anim->IsPlaying("PopIn"));
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 0);
    world.StepSeconds(0.25f);
    EXPECT_NEAR(go->transform().localScale().y, 1.1f, 0.02f);
    // That makes 0.55 s in total, past the 0.4 s length. The clip does not loop, so playback ends
    // and the scale stays at the last key's value, 1.
    world.StepSeconds(0.3f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1);
}

TEST_F(AnimationTest, ClipAnimatesChildrenByPathLoopsAndStops) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Panel", root);
    AnimationClipData d;
    d.name = "Slide";
    d.loop = true;
    // Curves find their object by path from the component's own object, and an empty path means
    // that object itself. Nothing is called "Missing" here, and the Panel curve must still play.
    d.curves = {{"Panel", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 100)},
                {"Missing", "rotation", AnimationCurve::Linear(0, 0, 1, 90)},
                {"", "active", AnimationCurve::Constant(0, 1, 1)}};
    auto* anim = root->AddComponent<Animation>();
    anim->clips.push_back(AnimationClip::FromData(d));
    // The clip was only added to the list after the component was created, so nothing has started
    // it.
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FALSE(anim->Play("Other"));
    ASSERT_TRUE(anim->Play("Slide"));
    world.StepSeconds(0.5f);
    // The ramp covers 100 units in one second, so 0.5 s gives 50. The tolerance of 1.5 units
    // equals 0.015 s of clip time.
    EXPECT_NEAR(child->transform().localPosition().x, 50, 1.5f);
    world.StepSeconds(0.75f);  // 1.25 s: looped to 0.25
    EXPECT_NEAR(child->transform().localPosition().x, 25, 1.5f);
    anim->Stop();
    // Read after Stop, so the five frames that follow must neither move the child nor put it back
    // to its starting place.
    float x = child->transform().localPosition().x;
    world.StepFrames(5);
    EXPECT_FLOAT_EQ(child->transform().localPosition().x, x);
}

TEST_F(AnimationTest, UnknownPropertyIsAContentError) {
    AnimationClipData d;
    d.name = "Bad";
    d.curves = {{"", "wobble", AnimationCurve::Linear(0, 0, 1, 1)}};
    try {
        // The property name is checked when the clip is made, with no object or component
        // involved. The message gives the curve's index as well as the name.
        AnimationClip::FromData(d);
        FAIL() << "an unknown property must fail";
    } catch (const ContentError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("curves[0].property"), std::string::npos) << m;
        EXPECT_NE(m.find("wobble"), std::string::npos) << m;
    }
    Prefab p{
        "Test/Anim", "Test/Anim.json",
        json::parse(
            R"({"name": "W", "components": [{"type": "Animation", "clip": "Animations/None"}]})")};
    // A clip name that cannot be resolved fails the whole instantiation instead of leaving the
    // component without a clip.
    EXPECT_THROW(Instantiate(p), ContentError);
}

}  // namespace
}  // namespace pp
