// Frame cost of the engine core and prefab instantiation.
#include <benchmark/benchmark.h>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/world.h"

namespace pp {
namespace {

// Update has no body, so the measured frame holds what the engine spends on calling behaviours,
// not work done inside them.
struct Empty : Behaviour {
    void Update() override {}
};

// The endless loop keeps the sequence from finishing, so the number running stays constant over
// the measured frames.
Sequence Ticking() {
    for (;;) co_await WaitFrame{};
}

// At 1/60 s a frame, half a second is about 30 frames, so this one mostly waits.
Sequence Waiting() {
    for (;;) co_await WaitSeconds{0.5f};
}

// One frame with 10,000 behaviours with an empty update and 1,000 running timed sequences.
void BM_FrameWithManyBehaviours(benchmark::State& state) {
    World w;
    for (int i = 0; i < 100; ++i) {
        GameObject* parent = GameObject::Create("p" + std::to_string(i));
        // 100 parents with 100 children each give the 10,000; the parents carry no Empty, and the
        // host adds one more.
        for (int j = 0; j < 100; ++j) GameObject::Create("c", parent)->AddComponent<Empty>();
    }
    auto* host = GameObject::Create("host")->AddComponent<Empty>();
    // Odd i starts a Ticking and even i a Waiting, 500 of each.
    for (int i = 0; i < 1000; ++i) host->StartSequence(i % 2 ? Ticking() : Waiting());
    // An untimed frame first, so work done only in the first frame stays out of the figure.
    w.Step(1.f / 60);
    for (auto _ : state) w.Step(1.f / 60);
    state.counters["behaviours"] = static_cast<double>(w.behaviourCount());
    state.counters["sequences"] = static_cast<double>(w.sequences().RunningCount());
}
BENCHMARK(BM_FrameWithManyBehaviours)->Unit(benchmark::kMicrosecond);

struct Leaf : Behaviour {
    int value = 0;
    float speed = 0;
    Ref<GameObject> link;
};

// The count includes the root and the groups. For 300: the root, 29 full groups of ten (291 so
// far), then a last group with eight leaves.
json makePrefab(int objects) {
    json root = {{"name", "Root"}, {"rect", {{"stretch", true}}}, {"children", json::array()}};
    int made = 1;
    for (int g = 0; made < objects; ++g) {
        json group = {{"name", "G" + std::to_string(g)},
                      {"rect", {{"pos", {0, g * 10}}, {"size", {100, 100}}}},
                      {"children", json::array()}};
        ++made;
        for (int k = 0; k < 9 && made < objects; ++k, ++made)
            group["children"].push_back({{"name", "L" + std::to_string(k)},
                                         {"rect", {{"pos", {k, k}}, {"size", {10, 10}}}},
                                         {"components",
                                          {{{"type", "BenchLeaf"},
                                            {"value", k},
                                            {"speed", 1.5},
                                            {"link", "G" + std::to_string(g)}}}}});
        // push_back copies the group, so its leaves must already be in it.
        root["children"].push_back(group);
    }
    return root;
}

// Instantiating a 300-object prefab from its parsed JSON (and freeing it again).
void BM_Instantiate300(benchmark::State& state) {
    // The prefab's JSON refers to the type and its fields by these strings, so they must match
    // makePrefab and be registered before Instantiate.
    TypeRegistry::Get()
        .Component<Leaf>("BenchLeaf")
        .Field("value", &Leaf::value)
        .Field("speed", &Leaf::speed)
        .Field("link", &Leaf::link);
    World w;
    Prefab p{"Bench/Prefab", "bench", makePrefab(300)};
    for (auto _ : state) {
        GameObject* go = Instantiate(p);
        // Destroy and the step after it run with the timer stopped, so the figure holds
        // Instantiate alone.
        state.PauseTiming();
        Destroy(go);
        w.Step(1.f / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Instantiate300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pp
