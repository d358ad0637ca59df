/*
 * Feeds JSON scripts to PlaytestRunner and checks both its exit code and the pointer input that
 * the game sees. A PointerLog component in the same World records presses, holds and releases
 * while the runner steps frames, so the checks cover the whole way from a script step to Input.
 */
#include <gtest/gtest.h>

#include "engine/component.h"
#include "engine/world.h"
#include "game/tools/playtest.h"

namespace pp {
namespace {

struct PointerLog : Behaviour {
    std::vector<Vector2> downs, ups;
    int heldFrames = 0;
    void Update() override {
        if (Input::GetMouseButtonDown(0)) downs.push_back(Input::mousePosition());
        // Counts the frame of the press as well, so a stroke of three points gives 3.
        if (Input::GetMouseButton(0)) ++heldFrames;
        if (Input::GetMouseButtonUp(0)) ups.push_back(Input::mousePosition());
    }
};

struct Panel : Behaviour {
    Ref<GameObject> okButton;
};

class PlaytestTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Scripts find the component by this registered name, "TestPanel", not by the name of the
        // C++ type.
        TypeRegistry::Get().Component<Panel>("TestPanel").Field("okButton", &Panel::okButton);
        log = GameObject::Create("log")->AddComponent<PointerLog>();
    }
    // Being a member, the World is built before SetUp creates the log object.
    World world;
    PointerLog* log = nullptr;
};

TEST_F(PlaytestTest, DrawsOnePointAFrameInCanvasPixels) {
    PlaytestRunner r(world, {});
    ASSERT_EQ(r.Run(json::parse(R"([{"draw": [[0, 0], [540, 960], [1080, 1920]]}])")), 0)
        << r.error();
    ASSERT_EQ(log->downs.size(), 1u);
    // Canvas y runs down and screen y runs up: (0, 0) becomes (0, 1920), and the last point (1080,
    // 1920) becomes (1080, 0).
    EXPECT_EQ(log->downs[0], (Vector2{0, 1920}))
        << "top left of the canvas is the top of the screen";
    EXPECT_EQ(log->heldFrames, 3);
    ASSERT_EQ(log->ups.size(), 1u);
    EXPECT_EQ(log->ups[0], (Vector2{1080, 0}));
}

TEST_F(PlaytestTest, TapsByPathAndByField) {
    GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
    GameObject* button = GameObject::Create("Ok", canvas, true);
    button->transform().SetAnchoredPosition({100, -200});
    auto* panel = canvas->AddComponent<Panel>();
    panel->okButton = button;
    PlaytestRunner r(world, {});
    ASSERT_EQ(r.Run(json::parse(R"([{"tap": "Canvas/Ok"}, {"tap": "TestPanel.okButton"}])")), 0)
        << r.error();
    ASSERT_EQ(log->downs.size(), 2u);
    // The button is anchored at the centre of the screen, (540, 960), and its offset of (100,
    // -200) puts the tap at (640, 760).
    EXPECT_EQ(log->downs[1], (Vector2{540 + 100, 960 - 200}));
}

TEST_F(PlaytestTest, StepsThatCannotBeDoneEndTheRunNamingTheStep) {
    GameObject* hidden = GameObject::Create("Hidden", nullptr, true);
    hidden->SetActive(false);
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {R"([{"frames": 1}, {"tap": "Missing/Button"}])", "step 2"},
        {R"([{"tap": "TestPanel.okButton"}])", "expected one TestPanel, found 0"},
        {R"([{"jump": 1}])", "unknown step 'jump'"},
        {R"([{"draw": [[1]]}])", "expected a list of [x, y] points"},
        {R"([{"solve": true}])", "cannot solve"},
        {R"({"frames": 1})", "JSON array"},
    };
    for (auto& c : cases) {
        PlaytestRunner r(world, {});
        // A step that can't be done gives 2, against 0 for a finished run. Steps are numbered from
        // 1 in the message, so the missing button after "frames" is step 2.
        EXPECT_EQ(r.Run(json::parse(c.script)), 2) << c.script;
        EXPECT_NE(r.error().find(c.message), std::string::npos) << r.error();
    }
}

TEST_F(PlaytestTest, QuitEndsTheRun) {
    PlaytestRunner r(world, {});
    // The unknown step after "quit" would give 2 if it were reached or checked in advance, so 0
    // shows that the run stops before it.
    EXPECT_EQ(r.Run(json::parse(R"([{"quit": true}, {"jump": 1}])")), 0);
}

}  // namespace
}  // namespace pp
