// End-to-end: a player solves every level of the order, one after another, and after the last
// one is told they have played them all, before the random replays begin.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/temp_data_dir.h"

namespace pp {
namespace {

using nlohmann::json;

TEST(EveryLevel, EachIsWonInOrderAndTheLastSaysEveryLevelWasPlayed) {
    TempDataDir dir;
    std::ifstream settings(std::string(PP_ASSETS_DIR) + "/Settings/GameSettings.json");
    const json order = json::parse(settings)["levelOrders"];
    ASSERT_GE(order.size(), 30u);

    json steps = json::array({{{"seconds", 1.5}}});
    for (size_t i = 0; i < order.size(); ++i) {
        steps.push_back({{"solve", true}});
        steps.push_back({{"seconds", 3.5}});
        steps.push_back({{"dump", dir.file("won" + std::to_string(i + 1) + ".json")}});
        // After the fifth completed level the game asks for a rating; the player declines and
        // the completion sequence goes on.
        if (i + 1 == 5) {
            steps.push_back({{"tap", "RateUsWidget.buttonExit"}});
            steps.push_back({{"seconds", 2}});
        }
        steps.push_back({{"tap", "GameWindow.buttonNextLevel"}});
        steps.push_back({{"seconds", 1}});
    }
    steps.push_back({{"dump", dir.file("after.json")}});
    steps.push_back({{"quit", true}});
    std::string script = dir.file("all.json");
    std::ofstream(script) << steps.dump(2);
    std::string log = dir.file("all.log");
    std::string cmd = std::string(PP_BINARY_DIR) + "/pencilpuzzle --headless --data-dir '" +
                      dir.path + "/data' --play '" + script + "' > '" + log + "' 2>&1";
    int status = std::system(cmd.c_str());
    std::stringstream out;
    out << std::ifstream(log).rdbuf();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.str();

    auto dump = [&](const std::string& name) {
        std::ifstream in(dir.file(name));
        return json::parse(in);
    };
    for (size_t i = 1; i < order.size(); ++i) {
        json won = dump("won" + std::to_string(i) + ".json");
        EXPECT_EQ(won["levelCompleteCount"], static_cast<int>(i)) << "position " << i;
        EXPECT_EQ(won["gameState"], 2) << "position " << i << " was not won";
        EXPECT_EQ(won["captions"]["currentWinLevelText"],
                  "Level " + std::to_string(i) + " passed!");
    }
    json last = dump("won" + std::to_string(order.size()) + ".json");
    EXPECT_EQ(last["gameState"], 2);
    EXPECT_EQ(last["levelCompleteCount"], static_cast<int>(order.size()));
    EXPECT_EQ(last["captions"]["currentWinLevelText"], "You have played every level!");
    // Then the levels come back at random.
    json after = dump("after.json");
    EXPECT_EQ(after["gameState"], 1);
}

}  // namespace
}  // namespace pp
