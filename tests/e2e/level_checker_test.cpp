// End-to-end: the level checker passes every shipped level and names the level, the trigger and
// the drawing when a level is built against its rules.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/temp_data_dir.h"

namespace pp {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

class LevelCheckerRun : public ::testing::Test {
  protected:
    TempDataDir dir;

    // Runs the game with `args`; returns its exit code.
    int check(const std::string& args, std::string& output) {
        std::string log = dir.file("check.log");
        std::string cmd =
            std::string(PP_BINARY_DIR "/pencilpuzzle ") + args + " > '" + log + "' 2>&1";
        int status = std::system(cmd.c_str());
        std::ifstream in(log);
        std::stringstream ss;
        ss << in.rdbuf();
        output = ss.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // A copy of the shipped content whose level 4 is replaced by `level`.
    std::string contentWithLevel4(const json& level) {
        std::string root = dir.file("assets");
        fs::copy(PP_ASSETS_DIR, root, fs::copy_options::recursive);
        std::ofstream(root + "/Levels/Level0004.json") << level.dump(2);
        return root;
    }

    static json shippedLevel4() {
        std::ifstream in(std::string(PP_ASSETS_DIR "/Levels/Level0004.json"));
        return json::parse(in);
    }
};

TEST_F(LevelCheckerRun, EveryShippedLevelPasses) {
    std::string out;
    EXPECT_EQ(check("--check-levels", out), 0) << out;
    EXPECT_NE(out.find("ok   Level0001"), std::string::npos) << out;
    EXPECT_EQ(out.find("FAIL"), std::string::npos) << out;
}

TEST_F(LevelCheckerRun, NamesTheTriggerAndDrawingOfEveryFault) {
    json level = shippedLevel4();
    json& trigger = level["children"][1];
    ASSERT_EQ(trigger["name"], "SmileTrigger");
    // The drawing area no larger than the smile, and a smile pattern a V also matches.
    trigger["children"][0]["rect"] = {{"stretch", true}};
    level["components"][0]["gesturePatterns"][0]["lines"][0]["points"] =
        json::array({{0, 0.7}, {0.5, 0.3}, {1, 0.7}});
    std::string out;
    EXPECT_EQ(check("--assets '" + contentWithLevel4(level) + "' --check-levels 4", out), 1) << out;
    EXPECT_NE(out.find("FAIL Level0004"), std::string::npos) << out;
    EXPECT_NE(out.find("Level0004 SmileTrigger: the drawing area"), std::string::npos) << out;
    EXPECT_NE(out.find("Level0004 SmileTrigger: accepts a wrong shape: a V"), std::string::npos)
        << out;
    EXPECT_NE(out.find("0 of 1 levels pass"), std::string::npos) << out;
}

TEST_F(LevelCheckerRun, ALevelThatCannotBeWonOrHasNoTextFails) {
    json level = shippedLevel4();
    // The smile's trigger waits behind a trigger no one can reach, and a caption has no text.
    level["children"][1]["components"][0]["idGesture"] = "nothing";
    level["children"].push_back(
        {{"name", "Caption"},
         {"components", json::array({{{"type", "Text"}, {"text", ""}},
                                     {{"type", "LocalizedItem"}, {"stringId", "no_such_text"}}})}});
    std::string out;
    EXPECT_EQ(check("--assets '" + contentWithLevel4(level) + "' --check-levels Level0004", out), 1)
        << out;
    EXPECT_NE(out.find("the level declares no pattern 'nothing'"), std::string::npos) << out;
    EXPECT_NE(out.find("drawing its solutions does not win it"), std::string::npos) << out;
    EXPECT_NE(out.find("text 'no_such_text' is missing in English"), std::string::npos) << out;
}

TEST_F(LevelCheckerRun, RefusesAnArgumentThatIsNoLevel) {
    std::string out;
    EXPECT_EQ(check("--check-levels banana", out), 1);
    EXPECT_NE(out.find("'banana' is not a level number"), std::string::npos) << out;
}

}  // namespace
}  // namespace pp
