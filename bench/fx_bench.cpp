// Particle costs: the simulation of a busy system, and a headless 1080 x 1920 frame that draws
// one (compare with the empty frame).
#include <benchmark/benchmark.h>

#include "engine/engine_types.h"
#include "engine/fx/particle_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/render_device.h"
#include "engine/world.h"

namespace pp {
namespace {

// The rate is in particles per second; with lifetimes averaging about 1 s, the number alive tends
// towards that same figure.
ParticleSystem* busySystem(int rate) {
    auto* go = GameObject::Create("Fx", nullptr, true);
    auto* ps = go->AddComponent<ParticleSystem>();
    // A fixed seed keeps the random values alike between runs, so their times can be compared.
    ps->randomSeed = 1;
    ps->rateOverTime = static_cast<float>(rate);
    ps->startLifetime = FloatRange(0.5f, 1.5f);
    ps->startSpeed = FloatRange(100, 300);
    ps->startSize = FloatRange(10, 30);
    ps->gravity = {0, -200};
    ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
    ps->colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {1, {1, 0.8f, 0.2f, 0}}};
    ps->shape = {ParticleShapeType::Circle, 40, 0, 360};
    return ps;
}

void BM_ParticleSimulation1000(benchmark::State& state) {
    Log::SetEcho(false);
    World world;
    RegisterEngineTypes();
    ParticleSystem* ps = busySystem(1000);
    // 120 steps make 2 s, longer than the longest lifetime of 1.5 s, so births and deaths have
    // evened out before timing starts.
    for (int i = 0; i < 120; ++i) ps->Simulate(1.f / 60);
    for (auto _ : state) ps->Simulate(1.f / 60);
    state.counters["particles"] = ps->particleCount();
}
BENCHMARK(BM_ParticleSimulation1000);

void frame(benchmark::State& state, bool withParticles) {
    Log::SetEcho(false);
    World world;
    RegisterEngineTypes();
    auto device = RenderDevice::CreateHeadless(1080, 1920);
    device->Attach(world);
    // The argument is read only with particles, because BM_FrameEmpty is registered without one.
    ParticleSystem* ps = withParticles ? busySystem(static_cast<int>(state.range(0))) : nullptr;
    // The same 2 s of warm-up runs with and without particles, so the two timed loops differ only
    // in the particle system.
    world.StepSeconds(2);
    for (auto _ : state) world.Step(1.f / 60);
    if (ps) state.counters["particles"] = ps->particleCount();
    device->Detach();
}

void BM_FrameEmpty(benchmark::State& state) {
    frame(state, false);
}
void BM_FrameWithParticles(benchmark::State& state) {
    frame(state, true);
}
BENCHMARK(BM_FrameEmpty)->Unit(benchmark::kMillisecond);
// The arguments are emission rates; the counter reports how many particles were alive at the end.
BENCHMARK(BM_FrameWithParticles)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pp
