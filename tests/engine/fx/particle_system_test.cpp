/*
 * Drives particle systems by stepping the world, or by calling Simulate directly, and checks how
 * many particles live and where they are. A new system is already playing, so tests that need
 * other settings stop it, change the fields and then call Play again. Where exact results matter,
 * the rate is set to 0 and particles come from Emit or bursts alone. The counts follow from rate,
 * lifetime and duration, which the tests keep to round numbers.
 */
#include <gtest/gtest.h>

#include "engine/engine_types.h"
#include "engine/fx/particle_system.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace pp {
namespace {

class ParticleSystemTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterEngineTypes(); }
    ParticleSystem* make(const char* name = "Fx", GameObject* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        auto* ps = go->AddComponent<ParticleSystem>();
        // A fixed seed keeps the random part of emission the same from run to run.
        ps->randomSeed = 7;
        ps->startLifetime = 1;
        ps->rateOverTime = 10;
        return ps;  // playOnAwake has started it
    }
    World world;
};

TEST_F(ParticleSystemTest, RateOverTimeReachesASteadyCountAndParticlesDieAtTheirLifetime) {
    ParticleSystem* ps = make();
    ASSERT_TRUE(ps->isPlaying());
    world.StepSeconds(0.5f);
    // 0.5 s at 10 per second gives 5, with one particle of slack for where the emission times
    // fall.
    EXPECT_NEAR(ps->particleCount(), 5, 1);
    world.StepSeconds(1.5f);
    // Lifetime 1 s at 10 per second: about ten alive at any time from then on.
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    // A particle that reaches its lifetime is removed during the step, so none of those left may
    // be that old.
    for (const Particle& p : ps->particles()) EXPECT_LT(p.age, p.lifetime);
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimeAndAgainInEachCycle) {
    ParticleSystem* ps = make();
    // Play has to come after the new settings, so that the cycle starts at time 0 with these
    // bursts in place.
    ps->Stop();
    ps->rateOverTime = 0;
    ps->duration = 1;
    ps->startLifetime = 10;
    // A burst holds time, count, cycles and interval. The first emits 5 at time 0; the second
    // emits 3 at 0.5 and 3 more at 0.6, which makes 5 + 3 + 3 = 11. With a lifetime of 10 s
    // nothing dies during the test, so the count is the total emitted.
    ps->bursts = {{0, 5, 1, 0}, {0.5f, 3, 2, 0.1f}};
    ps->Play();
    world.StepFrames(1);
    EXPECT_EQ(ps->particleCount(), 5);
    world.StepSeconds(0.6f);  // t = 0.5 and 0.6 have fired
    EXPECT_EQ(ps->particleCount(), 11);
    world.StepSeconds(0.5f);  // the loop has started again: the time-0 burst fires once more
    EXPECT_EQ(ps->particleCount(), 16);
}

TEST_F(ParticleSystemTest, StopEndsEmissionButParticlesLiveOutTheirLifetime) {
    ParticleSystem* ps = make();
    world.StepSeconds(0.5f);
    int alive = ps->particleCount();
    ASSERT_GT(alive, 0);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    world.StepFrames(1);
    EXPECT_LE(ps->particleCount(), alive);
    EXPECT_GT(ps->particleCount(), 0);
    // Longer than the 1 s lifetime, so even a particle emitted just before Stop has died by now.
    world.StepSeconds(1.05f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    world.StepSeconds(0.5f);
    // The second argument clears the living particles at once, so the count is 0 without another
    // step.
    ps->Stop(true, true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, OneShotStopsPlayingWhenItsLastParticleDies) {
    ParticleSystem* ps = make();
    ps->Stop(true, true);
    ps->looping = false;
    ps->duration = 0.5f;
    ps->Play();
    // Emission ended at 0.5 s. The last particles came shortly before that and live 1 s, so they
    // are gone by 1.5 s; the next step reaches 1.6 s.
    world.StepSeconds(0.6f);
    EXPECT_TRUE(ps->isPlaying());  // emission over, particles still alive
    EXPECT_FALSE(ps->isEmitting());
    world.StepSeconds(1.0f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheChildren) {
    ParticleSystem* root = make("Root");
    ParticleSystem* child = make("Child", root->gameObject());
    root->Stop();
    EXPECT_FALSE(child->isPlaying());
    root->Play();
    EXPECT_TRUE(child->isPlaying());
    // Passing false stops the root alone, while the plain Stop above also reached the child.
    root->Stop(false);
    EXPECT_TRUE(child->isPlaying());
    // A deactivated object's system stops and clears.
    world.StepSeconds(0.3f);
    child->gameObject()->SetActive(false);
    EXPECT_FALSE(child->isPlaying());
    EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheObjectWorldParticlesStay) {
    ParticleSystem* local = make("Local");
    ParticleSystem* global = make("World");
    // Set before Emit, so the particle is stored in world space from its birth.
    global->simulationSpace = ParticleSimulationSpace::World;
    for (auto* ps : {local, global}) {
        ps->Stop(true, true);
        ps->startSpeed = 0;
        ps->rateOverTime = 0;
        ps->shape.radius = 0;
        ps->Play();
        ps->Emit(1);
    }
    // The objects move only after both particles exist. The local one is carried along to x = 100,
    // and the world one stays at x = 0 where it was born.
    for (auto* ps : {local, global}) ps->transform().SetLocalPosition({100, 50});
    world.StepFrames(1);
    EXPECT_NEAR(local->WorldPosition(local->particles()[0]).x, 100, 1e-3f);
    EXPECT_NEAR(global->WorldPosition(global->particles()[0]).x, 0, 1e-3f);
}

TEST_F(ParticleSystemTest, GravitySizeAndColourFollowTheParticleLife) {
    ParticleSystem* ps = make();
    ps->Stop(true, true);
    ps->rateOverTime = 0;
    ps->startSpeed = 0;
    ps->shape.radius = 0;
    ps->startSize = 20;
    ps->startLifetime = 2;
    ps->gravity = {0, -100};
    // The curve runs over the fraction of life used, not over seconds: age 1 of 2 s is 0.5, so the
    // size is 20 * 0.5 = 10.
    ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
    ps->colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    ps->Play();
    ps->Emit(1);
    // Calling Simulate fixes the step at 0.1 s. Velocity after step k is -10k and each step moves
    // by 0.1 times that, so the ten moves add up to -(1 + 2 + ... + 10) = -55.
    for (int i = 0; i < 10; ++i) ps->Simulate(0.1f);  // one second: half the life
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.velocity.y, -100, 1e-3f);
    EXPECT_LT(p.position.y, -40);  // about -55 by explicit steps, -50 exactly
    EXPECT_NEAR(p.size, 10, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmissionAndShapesAimTheirParticles) {
    ParticleSystem* ps = make();
    ps->Stop(true, true);
    ps->maxParticles = 50;
    ps->shape = {ParticleShapeType::Cone, 0, 10, 360};
    ps->Play();
    // 80 are asked for, but the cap of 50 holds for Emit as well.
    ps->Emit(80);
    EXPECT_EQ(ps->particleCount(), 50);
    for (const Particle& p : ps->particles()) {
        // Within 10 degrees of up: x / y at most tan(10 deg) = 0.1763.
        EXPECT_GT(p.velocity.y, 0);
        EXPECT_LE(std::fabs(p.velocity.x / p.velocity.y), 0.1764f);
    }
    // Without this the 50 cone particles would fill the cap, and the circle would have no room to
    // emit.
    ps->Clear();
    // The last value limits the arc to 90 degrees, so both velocity parts are at least 0. The
    // small slack in the checks allows for rounding along the axes.
    ps->shape = {ParticleShapeType::Circle, 30, 0, 90};
    ps->Emit(40);
    for (const Particle& p : ps->particles()) {
        EXPECT_GE(p.velocity.x, -1e-3f);  // first quadrant only
        EXPECT_GE(p.velocity.y, -1e-3f);
        EXPECT_LE(p.position.magnitude(), 30.001f);
    }
}

}  // namespace
}  // namespace pp
