/*
 * Checks coroutine sequences and events in a World stepped by hand. A sequence belongs to the
 * behaviour it is started on: it runs at once up to its first wait, and later steps resume it
 * until it ends, is stopped, or its host is deactivated or destroyed. Sequences report through
 * pointers to the test's locals, which must outlive the steps that resume them. The event test
 * covers handlers that change the list while it is being raised.
 */
#include <gtest/gtest.h>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/world.h"

namespace pp {
namespace {

class Host : public Behaviour {};

// Has no end of its own, so only a stop or the loss of its host halts it. The count is one for the
// start plus one per frame: after three frames, 1 + 3 = 4.
Sequence Count(int* n) {
    for (;;) {
        ++*n;
        co_await WaitFrame{};
    }
}

Sequence AfterSeconds(float s, bool* done) {
    co_await WaitSeconds{s};
    *done = true;
}

Sequence Inner(int* steps) {
    ++*steps;
    co_await WaitFrame{};
    ++*steps;
}

Sequence Outer(int* steps, bool* done) {
    co_await Inner(steps);
    *done = true;
}

TEST(SequenceTest, RunsAtOnceThenOncePerFrame) {
    World w;
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    int n = 0;
    SequenceHandle handle = h->StartSequence(Count(&n));
    EXPECT_EQ(n, 1);
    w.StepFrames(3);
    EXPECT_EQ(n, 4);
    handle.Stop();
    handle.Stop();  // stopping twice is legal
    w.StepFrames(2);
    EXPECT_EQ(n, 4);
    EXPECT_FALSE(handle.IsRunning());
}

TEST(SequenceTest, WaitSecondsUsesGameTime) {
    World w;
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    bool done = false;
    h->StartSequence(AfterSeconds(1.f, &done));
    w.StepSeconds(0.9f);
    EXPECT_FALSE(done);
    // The total is now 1.05 seconds, just past the wait.
    w.StepSeconds(0.15f);
    EXPECT_TRUE(done);
}

TEST(SequenceTest, StopsWhenHostDeactivatedNotWhenDisabled) {
    World w;
    GameObject* go = GameObject::Create("h");
    auto* h = go->AddComponent<Host>();
    int n = 0;
    h->StartSequence(Count(&n));
    h->SetEnabled(false);
    w.Step(0.016f);
    EXPECT_EQ(n, 2) << "disabling the behaviour does not stop its sequences";
    go->SetActive(false);
    // Deactivation ended the sequence for good, so switching the object back on does not resume it
    // and n stays at 2.
    go->SetActive(true);
    w.StepFrames(2);
    EXPECT_EQ(n, 2);
}

TEST(SequenceTest, StopsWhenHostDestroyedAndCanRunOnAnotherHost) {
    World w;
    GameObject* starter = GameObject::Create("starter");
    auto* manager = GameObject::Create("manager")->AddComponent<Host>();
    int n = 0;
    manager->StartSequence(Count(&n));
    // Only the host counts: the sequence runs on manager, so destroying this object leaves it
    // going, 1 + 2 = 3.
    Destroy(starter);
    w.StepFrames(2);
    EXPECT_EQ(n, 3) << "a sequence on another host outlives the object that started it";
    Destroy(manager->gameObject());
    w.StepFrames(2);
    EXPECT_EQ(n, 3) << "a dying host resumes nothing";
}

TEST(SequenceTest, NestedSequenceAndWaitUntil) {
    World w;
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    int steps = 0;
    bool done = false;
    h->StartSequence(Outer(&steps, &done));
    EXPECT_EQ(steps, 1);
    w.Step(0.016f);
    EXPECT_EQ(steps, 2);
    w.Step(0.016f);
    EXPECT_TRUE(done);

    bool flag = false, reached = false;
    // The lambda captures nothing and takes pointers as parameters. Parameters are copied into the
    // coroutine frame, while captures would live in the lambda object, a temporary that is gone
    // before the sequence resumes.
    h->StartSequence([](bool* f, bool* r) -> Sequence {
        co_await WaitUntil{[f] { return *f; }};
        *r = true;
    }(&flag, &reached));
    w.StepFrames(3);
    EXPECT_FALSE(reached);
    flag = true;
    w.Step(0.016f);
    EXPECT_TRUE(reached);
}

TEST(SequenceTest, ThousandsOfSequencesFinishAndFree) {
    World w;
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    int done = 0;
    for (int i = 0; i < 1000; ++i)
        h->StartSequence([](int* d, int frames) -> Sequence {
            // With i % 5 the waits run from 0 to 4 frames, so 200 sequences finish as they start
            // and six steps are enough for the rest.
            for (int f = 0; f < frames; ++f) co_await WaitFrame{};
            ++*d;
        }(&done, i % 5));
    w.StepFrames(6);
    EXPECT_EQ(done, 1000);
    EXPECT_EQ(w.sequences().RunningCount(), 0u);
}

struct Listener : Behaviour {
    int calls = 0;
    void On() { ++calls; }
};

TEST(EventTest, AttachOrderTwiceDetachDuringRaiseAndDeadOwners) {
    World w;
    Event<> ev;
    std::vector<int> order;
    uint64_t first = ev.Add([&] { order.push_back(1); });
    // Declared before the handler that uses it: the lambda captures it by reference and reads it
    // only when raised, by which time it holds the id.
    uint64_t second = 0;
    second = ev.Add([&] {
        order.push_back(2);
        ev.Remove(second);  // detaching itself while raised
    });
    ev.Add([&] {
        order.push_back(3);
        ev.Remove(first);
        ev.Add([&] { order.push_back(9); });  // joins from the next raise
    });
    ev.Raise();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    order.clear();
    // Handler 2 removed itself and handler 3 removed handler 1, which leaves 3 and the added 9.
    // Handler 3 adds another 9 now, which again waits for the next raise.
    ev.Raise();
    EXPECT_EQ(order, (std::vector<int>{3, 9}));

    auto* l = GameObject::Create("l")->AddComponent<Listener>();
    Event<> e2;
    e2.Add(l, &Listener::On);
    e2.Add(l, &Listener::On);
    e2.Raise();
    EXPECT_EQ(l->calls, 2);
    // Takes off one of the two attachments, so the next raise adds a single call: 2 + 1 = 3.
    e2.Remove(l, &Listener::On);
    e2.Raise();
    EXPECT_EQ(l->calls, 3);
    Destroy(l->gameObject());
    w.Step(0.016f);
    e2.Raise();  // the freed listener is skipped and dropped
    EXPECT_EQ(e2.Count(), 0u);
}

}  // namespace
}  // namespace pp
