/*
 * Builds object trees from JSON prefabs and checks that fields, references and layout arrive as
 * written. Component types and their fields are registered first; Instantiate then turns the
 * parsed text into live objects, and it can also copy an existing tree. Content that is wrong
 * throws an error naming the file and the problem, while a resource that does not exist simply
 * reads as nothing.
 */
#include <gtest/gtest.h>

#include "engine/component.h"
#include "engine/prefab.h"
#include "engine/world.h"

namespace pp {
namespace {

enum class Mode { All = 0, Any = 1 };

struct Target : Behaviour {
    int hits = 0;
};

// Holds one member for each kind of value the tests read from JSON: numbers, text, an enum, a
// colour, lists, and references to objects or components.
struct Widget : Behaviour {
    int count = 0;
    float speed = 1;
    std::string label;
    Mode mode = Mode::All;
    std::vector<int> order;
    Color tint;
    Ref<GameObject> other;
    Ref<Target> target;
    std::vector<Ref<Target>> targets;
    bool awakeSawTarget = false;
    // Records whether the reference was already filled in when Awake ran. The flag is not a
    // registered field, so it cannot come from the JSON.
    void Awake() override { awakeSawTarget = static_cast<bool>(target); }
};

// SetUp calls this before each test of the fixture, so registering the same names again has to be
// accepted.
void registerTypes() {
    auto& r = TypeRegistry::Get();
    r.Enum<Mode>("Mode", {{"All", 0}, {"Any", 1}});
    r.Component<Target>("Target");
    // Each Field ties a JSON key to a member. A key that was not registered here, such as
    // "colour", is rejected as an error.
    r.Component<Widget>("Widget")
        .Field("count", &Widget::count)
        .Field("speed", &Widget::speed)
        .Field("label", &Widget::label)
        .Field("mode", &Widget::mode)
        .Field("order", &Widget::order)
        .Field("tint", &Widget::tint)
        .Field("other", &Widget::other)
        .Field("target", &Widget::target)
        .Field("targets", &Widget::targets);
}

Prefab parse(const std::string& text) {
    Prefab p;
    p.path = "Test/Prefab";
    // The file name is what error messages quote, so the bad-content test looks for it.
    p.file = "Test/Prefab.json";
    p.root = json::parse(text);
    return p;
}

// References are paths from the object that holds the component: "A/B" is the grandchild. For a
// component reference the path names the object, and the component is picked by the field's type.
// B is inactive and its Target disabled, to show that both can still be referenced.
const char* kGood = R"({
  "name": "Root", "rect": {"stretch": true},
  "components": [{"type": "Widget", "count": 3, "speed": 2.5, "label": "hi", "mode": "Any",
                  "order": [3, 1, 2], "tint": "#FF000080", "other": "A/B",
                  "target": "A", "targets": ["A", "A/B"]}],
  "children": [
    {"name": "A", "components": [{"type": "Target"}],
     "children": [{"name": "B", "active": false, "components": [{"type": "Target", "enabled": false}]}]}
  ]})";

class PrefabTest : public ::testing::Test {
  protected:
    void SetUp() override { registerTypes(); }
    World world;
};

TEST_F(PrefabTest, FieldsAndReferencesAreBoundBeforeAwake) {
    GameObject* root = Instantiate(parse(kGood));
    ASSERT_NE(root, nullptr);
    auto* w = root->GetComponent<Widget>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->typeName(), "Widget");
    EXPECT_EQ(w->count, 3);
    EXPECT_FLOAT_EQ(w->speed, 2.5f);
    EXPECT_EQ(w->label, "hi");
    EXPECT_EQ(w->mode, Mode::Any);
    EXPECT_EQ(w->order, (std::vector<int>{3, 1, 2}));
    // The last two digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502, hence the
    // tolerance.
    EXPECT_NEAR(w->tint.a, 0.5f, 0.01f);
    GameObject* b = root->transform().Find("A/B")->gameObject();
    EXPECT_EQ(w->other.get(), b);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(b->GetComponent<Target>()->enabled());
    EXPECT_EQ(w->targets.size(), 2u);
    EXPECT_EQ(w->targets[1].get(), b->GetComponent<Target>());
    // The target appears later in the text than the Widget that refers to it, so waking has to
    // wait until the whole tree is built and linked.
    EXPECT_TRUE(w->awakeSawTarget);
    EXPECT_EQ(root->transform().size(), (Vector2{1080, 1920}));
    // "stretch" applies before "size" whatever the member order.
    Prefab inset = parse(R"({"name": "Inset", "rect": {"size": [-80, -40], "stretch": true}})");
    // On a stretched rect, "size" is added to the parent's size: 1080 - 80 = 1000 and 1920 - 40 =
    // 1880.
    EXPECT_EQ(Instantiate(inset)->transform().size(), (Vector2{1000, 1880}));
}

TEST_F(PrefabTest, CopyRemapsInnerReferencesAndKeepsOuterOnes) {
    GameObject* outside = GameObject::Create("outside");
    auto* outer = outside->AddComponent<Target>();
    GameObject* root = Instantiate(parse(kGood));
    auto* w = root->GetComponent<Widget>();
    // This target lives outside the tree being copied, so there is no copy of it to point to.
    w->targets.push_back(outer);
    GameObject* copy = Instantiate(root);
    auto* wc = copy->GetComponent<Widget>();
    EXPECT_EQ(wc->count, 3);
    // A reference to an object inside the tree must lead to the new tree's own B, not back to the
    // original.
    EXPECT_EQ(wc->other.get(), copy->transform().Find("A/B")->gameObject());
    EXPECT_NE(wc->other.get(), w->other.get());
    ASSERT_EQ(wc->targets.size(), 3u);
    // The outside target is kept as it was, so the original and the copy share it.
    EXPECT_EQ(wc->targets[2].get(), outer);
}

TEST_F(PrefabTest, BadContentNamesFileObjectAndField) {
    // The expected text is only a part of the message; the file name is checked separately for
    // each case.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {R"({"name":"R","components":[{"type":"Nope"}]})", "unknown component type 'Nope'"},
        {R"({"name":"R","components":[{"type":"Widget","colour":1}]})", "field 'Widget.colour'"},
        {R"({"name":"R","components":[{"type":"Widget","count":"three"}]})",
         "expected a whole number"},
        {R"({"name":"R","components":[{"type":"Widget","mode":"Some"}]})", "unknown Mode 'Some'"},
        {R"({"name":"R","components":[{"type":"Widget","other":"Missing"}]})",
         "broken reference: no object 'Missing'"},
        {R"({"name":"R","children":[{"name":"C"}],"components":[{"type":"Widget","target":"C"}]})",
         "has no component of the type"},
        {R"({"name":"R","children":[{"name":"C","rect":{"size":[1]}}]})",
         "object 'R/C': field 'rect.size'"},
        // Numbers a field cannot hold are errors, not truncated or undefined values.
        {R"({"name":"R","components":[{"type":"Widget","count":1e300}]})",
         "field 'Widget.count': expected a whole number from"},
        {R"({"name":"R","components":[{"type":"Widget","count":5000000000}]})",
         "field 'Widget.count': expected a whole number from"},
        {R"({"name":"R","components":[{"type":"Widget","speed":-1e300}]})",
         "expected a number within float range"},
        {R"({"name":"R","components":[{"type":"Widget","tint":[1e300,0,0]}]})",
         "field 'Widget.tint'"},
        {R"({"name":"R","components":[{"type":"Widget","mode":10000000000}]})",
         "field 'Widget.mode'"},
        {R"({"name":"R","rect":{"size":[1e39,1]}})", "field 'rect.size'"},
    };
    for (auto& c : cases) {
        try {
            Instantiate(parse(c.text));
            // ADD_FAILURE records the problem and lets the loop go on, where FAIL would leave the
            // test at the first bad case.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ContentError& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find("Test/Prefab.json"), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.expected), std::string::npos) << msg;
        }
    }
    // Some cases fail after objects were already created, such as a bad rect on child C, so those
    // objects must be removed again when the error is thrown.
    EXPECT_TRUE(world.roots().empty()) << "a failed build leaves nothing behind";
    // One more step runs to show that the world still works after the failed builds.
    world.Step(0.016f);
}

TEST_F(PrefabTest, MissingResourceLoadsAsNone) {
    // Absence is not an error for prefabs asked for by path: loading and instantiating both give
    // null, and text gives an empty optional.
    EXPECT_EQ(Resources::LoadPrefab("Levels/DoesNotExist"), nullptr);
    EXPECT_EQ(Instantiate(std::string("Levels/DoesNotExist")), nullptr);
    EXPECT_FALSE(Resources::LoadText("Nothing/Here").has_value());
    // A path that climbs upwards with ".." must find no file, which is reported as an empty
    // string.
    EXPECT_EQ(Resources::FindFile("../etc/passwd", {""}), "");
}

}  // namespace
}  // namespace pp
