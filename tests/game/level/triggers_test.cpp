/*
 * Drives triggers, changers and counters through their completion and reset events and checks what
 * is shown, hidden or completed, and when. A trigger's completion reaches the changers waiting for
 * it. A changer then swaps objects, perhaps after a delay, and completes as a trigger itself, so
 * changers and counters can be chained. An undelayed change runs inside the SetComplete call,
 * which is why some tests check at once while others step the world first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/world.h"
#include "game/game_types.h"
#include "game/level/changer.h"
#include "game/level/multy_trigger_counter.h"
#include "support/dummy_audio.h"
#include "support/game_world.h"
#include "support/level_scene.h"

namespace pp {
namespace {

class TriggersTest : public GameWorldTest {
  protected:
    void SetUp() override {
        StartGameWorld({});
        scene.controller->onSetTopPanelActive.Add([this](bool v) { topPanel.push_back(v); });
        world.Step(1.f / 60);
    }

    BaseTrigger* trigger(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent)->AddComponent<BaseTrigger>();
    }
    // A changer on an inactive object, configured by `setup`, then activated (as content is).
    Changer* changer(const std::string& name, std::function<void(Changer&)> setup,
                     GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        // The changer reads its settings when it is activated, which is also when a short invert
        // list is rejected, so setup has to finish before SetActive(true).
        go->SetActive(false);
        auto* c = go->AddComponent<Changer>();
        setup(*c);
        go->SetActive(true);
        return c;
    }
    GameObject* object(const std::string& name, bool active) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(active);
        return go;
    }

    // Holds the panel switches in the order they were raised, so a missing or repeated one changes
    // the list.
    std::vector<bool> topPanel;
};

TEST_F(TriggersTest, SetCompleteOnceAndResetAlwaysRaises) {
    BaseTrigger* t = trigger("t");
    std::vector<std::string> calls;
    t->onComplete.Add([&] { calls.push_back("complete"); });
    // to_string turns the flag into 1 or 0, so the list records the state each handler saw.
    t->onPreReset.Add([&] { calls.push_back("pre:" + std::to_string(t->Complete())); });
    t->onReset.Add([&] { calls.push_back("reset:" + std::to_string(t->Complete())); });

    t->Reset();  // not complete: still raises both, pre-reset first
    t->SetComplete();
    t->SetComplete();
    EXPECT_FLOAT_EQ(t->progress, 1.f);
    // Pre-reset handlers still find the trigger complete (pre:1), while reset handlers find it
    // cleared (reset:0). Code that needs the old state must therefore use onPreReset.
    t->Reset();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"pre:0", "reset:0", "complete", "pre:1", "reset:0"}));
    EXPECT_FALSE(t->Complete());
    EXPECT_FLOAT_EQ(t->progress, 0.f);
}

TEST_F(TriggersTest, ChangerWaitsForAllTriggersWhicheverCompletesLast) {
    // Each round makes new objects under the same names. They are wired by pointer, so those left
    // from the first round do not interfere.
    for (bool aFirst : {true, false}) {
        BaseTrigger* a = trigger("a");
        BaseTrigger* b = trigger("b");
        GameObject* door = object("door", true);
        GameObject* open = object("open", false);
        Changer* c = changer("c", [&](Changer& c) {
            c.waitForTriggers = {a, b};
            c.needToHide = {door};
            c.needToShow = {open};
        });
        (aFirst ? a : b)->SetComplete();
        EXPECT_TRUE(door->activeSelf());
        EXPECT_FALSE(c->Complete());
        (aFirst ? b : a)->SetComplete();
        // No delays: the change and the completion happen inside the completing call.
        EXPECT_FALSE(door->activeSelf());
        EXPECT_TRUE(open->activeSelf());
        EXPECT_TRUE(c->Complete());
    }
}

TEST_F(TriggersTest, InvertedChangerReactsToTheResetNotTheCompletion) {
    BaseTrigger* a = trigger("a");
    GameObject* shown = object("shown", false);
    Changer* c = changer("c", [&](Changer& c) {
        c.waitForTriggers = {a};
        // Entries pair up with waitForTriggers by position; true means waiting for that trigger's
        // reset instead of its completion.
        c.invert = {true};
        c.needToShow = {shown};
    });
    a->SetComplete();
    EXPECT_FALSE(shown->activeSelf());
    a->Reset();
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_TRUE(c->Complete());
}

TEST_F(TriggersTest, TopPanelComesBackOneSecondAfterTheChange) {
    BaseTrigger* a = trigger("a");
    GameObject* shown = object("shown", false);
    Changer* c = changer("c", [&](Changer& c) {
        c.waitForTriggers = {a};
        c.needToShow = {shown};
        c.disableTopPanelOnComplete = true;
    });
    // No delay is set, so the change, the completion and the switching off of the panel happen in
    // this call; the panel's return is what takes time.
    a->SetComplete();
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_TRUE(c->Complete());
    EXPECT_EQ(topPanel, (std::vector<bool>{false}));
    // At 60 frames a second, 59 frames last about 0.98 s and 61 about 1.02 s, so the two checks
    // stand on either side of the one-second mark.
    world.StepFrames(59);
    EXPECT_EQ(topPanel, (std::vector<bool>{false})) << "still off before one second";
    world.StepFrames(2);
    EXPECT_EQ(topPanel, (std::vector<bool>{false, true}));
}

TEST_F(TriggersTest, ChainOfDelayedChangersAndACounter) {
    // a -> c1 (delay 0.5, shows b, completes 0.25 s later) ; c1 + b -> counter(2) -> c2 (shows end)
    BaseTrigger* a = trigger("a");
    GameObject* bObject = object("b", false);
    auto* b = bObject->AddComponent<BaseTrigger>();
    GameObject* end = object("end", false);
    Changer* c1 = changer("c1", [&](Changer& c) {
        c.waitForTriggers = {a};
        c.needToShow = {bObject};
        c.delay = 0.5f;
        c.completeDelay = 0.25f;
    });
    GameObject* counterObject = GameObject::Create("counter");
    auto* counter = counterObject->AddComponent<MultyTriggerCounter>();
    // c1 both reveals b and is a target itself. b completes first and makes half of the count;
    // c1's own, later completion is the other half.
    counter->targets = {c1, b};
    counter->counter = 2;
    Changer* c2 = changer("c2", [&](Changer& c) {
        c.waitForTriggers = {counter};
        c.needToShow = {end};
    });
    world.Step(1.f / 60);  // the counter starts listening in its first frame

    a->SetComplete();
    // Time since a completed is 0.45 s here, short of the 0.5 s delay, and 0.55 s after the next
    // step, when b is visible. After the last step it is 0.85 s, past c1's completion at 0.5 +
    // 0.25 = 0.75 s.
    world.StepSeconds(0.45f);
    EXPECT_FALSE(bObject->activeSelf());
    world.StepSeconds(0.1f);
    EXPECT_TRUE(bObject->activeSelf());
    EXPECT_FALSE(c1->Complete());
    b->SetComplete();
    EXPECT_FLOAT_EQ(counter->progress, 0.5f);
    EXPECT_FALSE(end->activeSelf());
    world.StepSeconds(0.3f);
    EXPECT_TRUE(c1->Complete());
    EXPECT_TRUE(counter->Complete());
    EXPECT_TRUE(c2->Complete());
    EXPECT_TRUE(end->activeSelf());
}

TEST_F(TriggersTest, ChangerDestroyedDuringItsWaitChangesNothing) {
    BaseTrigger* a = trigger("a");
    GameObject* door = object("door", true);
    Changer* c = changer("c", [&](Changer& c) {
        c.waitForTriggers = {a};
        c.needToHide = {door};
        c.delay = 1.f;
        c.disableTopPanelOnComplete = true;
    });
    // A Ref tests false once its object is destroyed, whereas the raw pointer c must not be used
    // after that.
    Ref<Changer> ref = c;
    a->SetComplete();
    world.StepSeconds(0.5f);
    // Half of the 1 s delay has passed: the panel is already off, but the door has not been
    // touched yet.
    Destroy(c->gameObject());
    world.Step(1.f / 60);
    EXPECT_FALSE(ref) << "the changer is gone";
    world.StepSeconds(2.f);
    EXPECT_TRUE(door->activeSelf());
    EXPECT_EQ(topPanel, (std::vector<bool>{false}))
        << "the ended change does not restore the panel";
    EXPECT_EQ(world.sequences().RunningCount(), 0u);
}

TEST_F(TriggersTest, ChangeKeepsRunningWhileTheChangerHidesItself) {
    BaseTrigger* a = trigger("a");
    GameObject* shown = object("shown", false);
    Changer* c = changer("c", [&](Changer& c) {
        c.waitForTriggers = {a};
        c.needToShow = {shown};
        c.delay = 0.2f;
    });
    // Set after creation because the list names the changer's own object. This is early enough,
    // since the list is read when the change runs.
    c->needToHide = {c->gameObject()};
    a->SetComplete();
    world.StepSeconds(0.3f);
    EXPECT_FALSE(c->gameObject()->activeSelf());
    // The changer's own object goes inactive during the change, so neither showing the target nor
    // completing may depend on it being active.
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_TRUE(c->Complete()) << "without resetOnDisable a hidden changer still completes";
}

TEST_F(TriggersTest, SelfHidingChangerWithResetOnDisableComesBackOnTargetReset) {
    BaseTrigger* a = trigger("a");
    std::vector<std::string> calls;
    Changer* c = changer("c", [&](Changer& c) {
        c.waitForTriggers = {a};
        c.resetOnDisable = true;
        c.resetOnTargetReset = true;
    });
    c->needToHide = {c->gameObject()};
    // Records whether the object is still visible at completion; hiding it before completing would
    // give complete:0.
    c->onComplete.Add(
        [&] { calls.push_back("complete:" + std::to_string(c->gameObject()->activeSelf())); });
    c->onReset.Add([&] { calls.push_back("reset"); });

    a->SetComplete();
    // It completed while still visible, then its own deactivation reset it.
    EXPECT_EQ(calls, (std::vector<std::string>{"complete:1", "reset"}));
    EXPECT_FALSE(c->gameObject()->activeSelf());
    EXPECT_FALSE(c->Complete());

    // The changer has to keep listening to a while its own object is inactive, or nothing here
    // would bring it back.
    a->Reset();
    EXPECT_TRUE(c->gameObject()->activeSelf()) << "the undo shows what the change hid";
    EXPECT_FALSE(c->Complete());
}

TEST_F(TriggersTest, ReactivatedChangerHandlesEachResetOnce) {
    BaseTrigger* a = trigger("a");
    GameObject* shown = object("shown", false);
    Changer* c = changer("c", [&](Changer& c) {
        c.waitForTriggers = {a};
        c.needToShow = {shown};
        c.resetOnTargetReset = true;
    });
    int resets = 0;
    c->onReset.Add([&] { ++resets; });
    // Going off and on again must not leave two subscriptions to a; a second one would raise
    // resets to 2 below.
    c->gameObject()->SetActive(false);
    c->gameObject()->SetActive(true);
    a->SetComplete();
    EXPECT_TRUE(shown->activeSelf());
    a->Reset();
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_EQ(resets, 1);
}

TEST_F(TriggersTest, CounterCompletesAtTheSecondTargetAndResetsToZero) {
    GameObject* go = GameObject::Create("counter");
    auto* counter = go->AddComponent<MultyTriggerCounter>();
    BaseTrigger* t[3] = {trigger("t0"), trigger("t1"), trigger("t2")};
    counter->targets = {t[0], t[1], t[2]};
    counter->counter = 2;
    world.Step(1.f / 60);

    t[0]->SetComplete();
    // One of the two needed makes 0.5, although there are three targets: progress is measured
    // against counter, not against the length of the list.
    EXPECT_FLOAT_EQ(counter->progress, 0.5f);
    EXPECT_FALSE(counter->Complete());
    // t1 is passed over on purpose: the two completions need not come from the first targets in
    // the list.
    t[2]->SetComplete();
    EXPECT_TRUE(counter->Complete());
    t[0]->Reset();
    EXPECT_FALSE(counter->Complete());
    EXPECT_FLOAT_EQ(counter->progress, 0.f) << "the reset clears progress, not 1/2";
    // t2 is still complete, so the count is 1 even though progress reads 0.
    EXPECT_EQ(counter->currentCounter(), 1);

    // With enough targets complete again, a reset event alone does not complete it...
    t[0]->SetComplete();
    EXPECT_TRUE(counter->Complete());
    // Clears the counter's own state and leaves t0 and t2 complete.
    counter->Reset();
    t[1]->Reset();  // t1 was never complete: two of three still are
    EXPECT_FALSE(counter->Complete());
    // ...the next completion event does.
    t[1]->SetComplete();
    // Now three of three are complete, above the required 2, so the count does not have to match
    // the number exactly.
    EXPECT_TRUE(counter->Complete());
}

TEST_F(TriggersTest, ChangerWithShortInvertListIsRejected) {
    BaseTrigger* a = trigger("a");
    BaseTrigger* b = trigger("b");
    GameObject* shown = object("shown", false);
    changer("bad", [&](Changer& c) {
        c.waitForTriggers = {a, b};
        c.invert = {false};
        c.needToShow = {shown};
    });
    EXPECT_TRUE(Log::Contains("object 'bad': Changer.invert has 1 entries for 2 awaited triggers"));
    // Both awaited triggers complete and still nothing happens: a rejected changer stays inert and
    // does not treat the missing entry as false.
    a->SetComplete();
    b->SetComplete();
    EXPECT_FALSE(shown->activeSelf());
}

TEST_F(TriggersTest, ChainFromContentWithReferencesByPath) {
    Prefab p;
    p.path = "Levels/Chain";
    p.file = "Levels/Chain.json";
    p.root = json::parse(R"({
      "name": "Chain", "rect": {"stretch": true},
      "children": [
        {"name": "A", "components": [{"type": "BaseTrigger"}]},
        {"name": "Door", "components": [{"type": "Changer", "waitForTriggers": ["A"],
           "invert": [false], "needToHide": ["Closed"], "needToShow": ["Open"],
           "showInMyPosition": true}], "rect": {"pos": [40, 50]}},
        {"name": "Closed"},
        {"name": "Open", "active": false, "rect": {"pos": [-300, 0]}}
      ]})");
    // The component on Door names objects that lie beside it, not below it, so the paths are not
    // resolved from Door itself.
    GameObject* root = Instantiate(p);
    auto* a = root->transform().Find("A")->gameObject()->GetComponent<BaseTrigger>();
    GameObject* open = root->transform().Find("Open")->gameObject();
    a->SetComplete();
    EXPECT_TRUE(open->activeSelf());
    EXPECT_FALSE(root->transform().Find("Closed")->gameObject()->activeSelf());
    Vector3 at = open->transform().position();
    // showInMyPosition moves Open from its own (-300, 0) to Door's (40, 50) when it is shown.
    EXPECT_FLOAT_EQ(at.x, 40.f);
    EXPECT_FLOAT_EQ(at.y, 50.f);
}

}  // namespace
}  // namespace pp
