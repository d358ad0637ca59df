// End-to-end: what the player needs on the game window is not drawn over by another part of
// it, in four scripts: the level with the no-connection notice up (headless is offline), the
// hint dialog at both steps, the won level with its completion panel (the notice's retry
// button still takes a press), the next level with the save notice up (the disk is full), and
// the level list after two wins.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/session.h"

namespace pp {
namespace {

using nlohmann::json;

std::string localized(const std::string& file, const std::string& id) {
    std::ifstream in(std::string(PP_ASSETS_DIR) + "/Localization/text_" + file + ".json");
    for (const json& entry : json::parse(in))
        if (entry["id"] == id) return entry["text"];
    return "";
}

// The covered texts and controls that lie inside `part` (a path below the game window).
std::vector<std::string> coveredInside(const json& dump, const std::string& part) {
    std::vector<std::string> found;
    const std::string prefix = "Game/Canvas/Windows/GameWindow/" + part;
    for (const json& c : dump["covered"]) {
        const std::string path = c["covered"];
        if (part.empty() || path == prefix || path.starts_with(prefix + "/"))
            found.push_back(path + " under " + c["by"].get<std::string>());
    }
    return found;
}

bool holds(const json& list, const std::string& value) {
    for (const json& v : list)
        if (v == value) return true;
    return false;
}

struct Script {
    const char* lang;  // --lang
    const char* file;  // its text table
};

class LayoutPlaytest : public ::testing::TestWithParam<Script> {};

TEST_P(LayoutPlaytest, NothingIsDrawnOverTheLevelTheHintTheSaveNoticeOrTheLevelList) {
    GameSession s;
    auto out = [&](const std::string& name) { return s.File(name); };
    json steps = json::array({{{"seconds", 4}},
                              {{"dump", out("level.json")}},
                              {{"tap", "GameWindow.buttonHint"}},
                              {{"seconds", 0.5}},
                              {{"dump", out("hint1.json")}},
                              {{"tap", "HintWidget.getHintButton"}},
                              {{"seconds", 0.5}},
                              {{"dump", out("hint2.json")}},
                              {{"tap", "HintWidget.buttonClose"}}});
    // The disk fills before the first win: its save fails, and the save notice is up on the
    // next level beside the IQ bar and the no-connection notice.
    steps.push_back({{"disk", "full"}});
    for (int i = 0; i < 2; ++i) {
        steps.push_back({{"solve", true}});
        steps.push_back({{"seconds", 4}});
        if (i == 0) {
            // The first win's rank popup closed, the completion panel stays open.
            steps.push_back({{"tap", "IQLevelPopup.buttonClose"}});
            steps.push_back({{"frames", 2}});
            steps.push_back({{"dump", out("won.json")}});
            steps.push_back({{"tap", "GameWindow.noInternetConnectionRetryButton"}});
            steps.push_back({{"frames", 2}});
            steps.push_back({{"dump", out("retried.json")}});
        }
        steps.push_back({{"tap", "GameWindow.buttonNextLevel"}});
        steps.push_back({{"seconds", 1}});
        if (i == 0) steps.push_back({{"dump", out("saving.json")}});
    }
    steps.push_back({{"tap", "GameWindow.buttonLevels"}});
    steps.push_back({{"seconds", 0.5}});
    steps.push_back({{"dump", out("list.json")}});
    steps.push_back({{"quit", true}});
    ASSERT_EQ(s.Play("layout", steps, std::string("--lang ") + GetParam().lang), 0) << s.log();

    const json level = s.Dump("level.json");
    EXPECT_TRUE(holds(level["notices"], "noInternetConnectionWidget")) << "offline headless";
    EXPECT_EQ(coveredInside(level, ""), std::vector<std::string>{})
        << "the prompt, the captions, the buttons and the notice are all in the clear";

    // The connection notice stays readable beside the open completion panel, and its retry
    // button takes the press (the tap above fails the script when something covers it).
    const json won = s.Dump("won.json");
    ASSERT_TRUE(holds(won["activeWidgets"], "completeWidget"));
    EXPECT_TRUE(holds(won["notices"], "noInternetConnectionWidget"));
    EXPECT_EQ(coveredInside(won, "ConnectionNotice"), std::vector<std::string>{});
    EXPECT_EQ(coveredInside(won, "CompletePanel"), std::vector<std::string>{});
    const std::string retry = localized(GetParam().file, "button_retry");
    EXPECT_TRUE(holds(won["texts"], retry));
    EXPECT_FALSE(holds(s.Dump("retried.json")["texts"], retry)) << "the retry button hid";

    const json saving = s.Dump("saving.json");
    EXPECT_EQ(saving["save"]["notice"], "save_failed_no_space");
    EXPECT_EQ(coveredInside(saving, ""), std::vector<std::string>{})
        << "the save notice, the IQ bar and the level's texts are all in the clear";

    const json hint1 = s.Dump("hint1.json"), hint2 = s.Dump("hint2.json");
    EXPECT_EQ(coveredInside(hint1, "HintDialog"), std::vector<std::string>{});
    EXPECT_EQ(coveredInside(hint2, "HintDialog"), std::vector<std::string>{});
    const std::string caption = localized(GetParam().file, "hint_picture");
    ASSERT_FALSE(caption.empty());
    EXPECT_FALSE(holds(hint1["texts"], caption)) << "the second step is still closed";
    EXPECT_TRUE(holds(hint2["texts"], caption)) << "the opened step says what its picture is";

    const json list = s.Dump("list.json");
    ASSERT_FALSE(list["levelList"].empty()) << "the list is open";
    EXPECT_EQ(coveredInside(list, "LevelListWidget"), std::vector<std::string>{})
        << "nothing over the list's title and cells";
}

INSTANTIATE_TEST_SUITE_P(Scripts, LayoutPlaytest,
                         ::testing::Values(Script{"en", "EN"}, Script{"ru", "RU"},
                                           Script{"th", "TH"}, Script{"ja", "JA"}),
                         [](const auto& info) { return std::string(info.param.lang); });

}  // namespace
}  // namespace pp
