/*
 * Pins down the order in which the world calls a behaviour's callbacks and how objects are
 * activated, destroyed, parented and laid out. Probe components write their calls to one shared
 * list, and tests compare that list with the exact sequence expected. Most call-order tests clear
 * the list after setup, so that it holds just the calls of the action under test. Objects are
 * created without being handed the world, but the fixture's world is the one that steps them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/world.h"

namespace pp {
namespace {

// Shared by the probes of whichever test is running. SetUp empties it, so calls logged by an
// earlier test cannot leak into the next.
std::vector<std::string> g_calls;

class Probe : public Behaviour {
  public:
    std::string tag;
    void Awake() override { g_calls.push_back(tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void Update() override { g_calls.push_back(tag + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};

// The tag is set only after AddComponent returns. On an active object Awake and OnEnable have run
// by then and logged an empty tag, so tests that check those two calls deactivate the object
// first.
Probe* addProbe(GameObject* go, std::string tag) {
    auto* p = go->AddComponent<Probe>();
    p->tag = std::move(tag);
    return p;
}

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { g_calls.clear(); }
    World world;
};

class QuitProbe : public Behaviour {
  public:
    int quits = 0;
    void OnApplicationQuit() override { ++quits; }
};

TEST_F(LifecycleTest, TheApplicationQuitsOnce) {
    auto* probe = GameObject::Create("q")->AddComponent<QuitProbe>();
    world.Step(1.f / 60);
    world.ApplicationQuit();
    // The second call must not reach the probe again, so the count stays at 1.
    world.ApplicationQuit();
    EXPECT_EQ(probe->quits, 1);
}

TEST_F(LifecycleTest, FrameOrderAndStartOnce) {
    GameObject* a = GameObject::Create("a");
    a->SetActive(false);
    addProbe(a, "a");
    a->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_calls.clear();
    // Start comes once, just before the first Update; the second step goes straight to Update.
    world.Step(1.f / 60);
    world.Step(1.f / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate", "a.Update",
                                                 "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationParentFirstDeactivationChildrenFirst) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", p);
    // Switching off the parent is enough to keep the child asleep too, although the child's own
    // flag stays on.
    p->SetActive(false);
    addProbe(p, "p");
    addProbe(c, "c");
    EXPECT_TRUE(g_calls.empty()) << "nothing wakes on an inactive object";
    p->SetActive(true);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    g_calls.clear();
    p->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "p.OnDisable"}));
    // An object's own flag and its state in the hierarchy are separate: the child is inactive only
    // because its parent is, and it would wake again with it.
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(c->activeSelf());
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButDoesNotStartOrUpdate) {
    GameObject* a = GameObject::Create("a");
    a->SetActive(false);
    Probe* p = addProbe(a, "a");
    // Disabled before the object wakes. Awake depends only on the object being active, while
    // OnEnable, Start and the updates wait until the behaviour is enabled.
    p->SetEnabled(false);
    a->SetActive(true);
    world.Step(0.016f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake"}));
    g_calls.clear();
    p->SetEnabled(true);
    world.Step(0.016f);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredChildrenFirstAndHandlesReadNull) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", p);
    addProbe(p, "p");
    addProbe(c, "c");
    // A Ref reads as null once its object is gone, whereas the raw pointers p and c must not be
    // used after that.
    Ref<GameObject> rp = p, rc = c;
    // Lets Start run now, so that it does not show up in the list compared below.
    world.Step(0.016f);
    g_calls.clear();
    Destroy(p);
    Destroy(p);  // a second destroy is harmless
    EXPECT_TRUE(rp) << "still there until the frame ends";
    EXPECT_TRUE(p->IsDestroying());
    // Destroy only marked the objects, so this step still runs Update and LateUpdate on both and
    // tears them down at its end.
    world.Step(0.016f);
    EXPECT_FALSE(rp);
    EXPECT_FALSE(rc);
    EXPECT_EQ(rc.get(), nullptr);
    // Dying objects no longer update; teardown runs children first.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Update", "c.Update", "p.LateUpdate",
                                                 "c.LateUpdate", "c.OnDisable", "c.OnDestroy",
                                                 "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyComponentOnly) {
    GameObject* a = GameObject::Create("a");
    Probe* p = addProbe(a, "a");
    Ref<Probe> r = p;
    Destroy(p);
    world.Step(0.016f);
    EXPECT_FALSE(r);
    EXPECT_EQ(a->GetComponent<Probe>(), nullptr);
    // Only the component is removed and the object lives on. The list being empty also shows that
    // the transform is not counted in components().
    EXPECT_TRUE(a->components().empty());
}

TEST_F(LifecycleTest, DetachChangesChildCountAtOnceAndKeepsWorldPosition) {
    GameObject* p = GameObject::Create("p");
    p->transform().SetLocalPosition({10, 20, 0});
    GameObject* c = GameObject::Create("c", p);
    c->transform().SetLocalPosition({1, 2, 0});
    // The children keep their place in the world, so the local position becomes (10 + 1, 20 + 2,
    // 0).
    p->transform().DetachChildren();
    EXPECT_EQ(p->transform().childCount(), 0);
    EXPECT_EQ(c->transform().position(), (Vector3{11, 22, 0}));
    c->transform().SetParent(p, false);
    c->transform().SetAsFirstSibling();
    // A new child is added at the end, giving c, d. Moving c last then leaves d at index 0 and c
    // at index 1.
    GameObject* d = GameObject::Create("d", p);
    c->transform().SetAsLastSibling();
    EXPECT_EQ(p->transform().GetChild(0)->gameObject(), d);
    EXPECT_EQ(c->transform().GetSiblingIndex(), 1);
}

TEST_F(LifecycleTest, ComponentQueries) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", p);
    GameObject* hidden = GameObject::Create("h", p);
    Probe* pc = addProbe(c, "c");
    Probe* ph = addProbe(hidden, "h");
    hidden->SetActive(false);
    EXPECT_EQ(p->GetComponentInChildren<Probe>(), pc);
    // Searches downwards skip inactive objects unless true is passed, so only c's probe counts
    // here and both count on the next line.
    EXPECT_EQ(p->GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(p->GetComponentsInChildren<Probe>(true).size(), 2u);
    // The upward search starts at the object itself, and finds its probe even though the object is
    // inactive.
    EXPECT_EQ(hidden->GetComponentInParent<Probe>(), ph);
    EXPECT_EQ(GameObject::Find("p/c"), c);
    EXPECT_EQ(GameObject::Find("p/h"), nullptr) << "Find skips inactive objects";
}

TEST_F(LifecycleTest, RectLayoutFollowsAnchorsAndPivot) {
    GameObject* root = GameObject::Create("canvas", nullptr, true);
    root->transform().SetAnchorMin({0, 0});
    // Anchors at opposite corners with a zero size delta make the root fill the 1080 by 1920
    // screen. It is centred on the origin, so its left edge is at -540 and its top at 960.
    root->transform().SetAnchorMax({1, 1});
    root->transform().SetSizeDelta({0, 0});
    GameObject* box = GameObject::Create("box", root, true);
    Transform& t = box->transform();
    t.SetAnchorMin({0, 1});  // top left corner
    t.SetAnchorMax({0, 1});
    t.SetPivot({0, 1});
    t.SetSizeDelta({200, 100});
    t.SetAnchoredPosition({10, -10});
    Rect r = t.worldRect();
    // Anchor and pivot are both the top left corner, so the anchored position is the offset
    // between the two corners: 10 to the right and 10 down.
    EXPECT_FLOAT_EQ(r.xMin(), -540 + 10);
    EXPECT_FLOAT_EQ(r.yMax(), 960 - 10);
    EXPECT_FLOAT_EQ(r.width, 200);
    root->transform().SetLocalScale({2, 2, 1});
    EXPECT_FLOAT_EQ(t.worldRect().width, 400);
    EXPECT_EQ(t.lossyScale(), (Vector3{2, 2, 1}));
    // rect() is local and ignores the scale. With the pivot at the top left the box spans x from 0
    // to 200 and y from -100 to 0.
    EXPECT_EQ(t.rect(), (Rect{0, -100, 200, 100}));
}

}  // namespace
}  // namespace pp
