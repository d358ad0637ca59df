// The main menu in the shipped game: reached from the game window's home button, it shows the
// player's IQ rank and key balance, its play button loads the current level, and its back
// button and a swipe to the right return to the game window.
#include <gtest/gtest.h>

#include "e2e/session.h"

namespace pp {
namespace {

using json = nlohmann::json;

TEST(MenuPlaythrough, HomeButtonOpensTheMenuAndPlayLoadsTheCurrentLevel) {
    GameSession game;
    json steps = json::array({
        {{"seconds", 1.5}},
        {{"solve", true}},
        {{"seconds", 4}},
        {{"tap", "GameWindow.buttonNextLevel"}},
        {{"seconds", 1}},
        {{"tap", "GameWindow.buttonMenu"}},
        {{"seconds", 0.5}},
        {{"tap", "DailyRewardWidget.buttonGetReward"}},  // offered on the menu's first start
        {{"seconds", 1.5}},
        {{"dump", game.File("menu.json")}},
        {{"tap", "MenuWindow.buttonPlay"}},
        {{"seconds", 1}},
        {{"dump", game.File("play.json")}},
        {{"tap", "GameWindow.buttonMenu"}},
        {{"seconds", 0.3}},
        {{"tap", "MenuWindow.buttonBack"}},
        {{"seconds", 1}},
        {{"dump", game.File("back.json")}},
        {{"tap", "GameWindow.buttonMenu"}},
        {{"seconds", 0.3}},
        {{"draw", {{300, 1500}, {360, 1500}, {420, 1502}, {480, 1504}}}},
        {{"seconds", 1}},
        {{"dump", game.File("swipe.json")}},
        {{"quit", true}},
    });
    ASSERT_EQ(game.Play("menu", steps), 0) << game.log();

    json menu = game.Dump("menu.json");
    EXPECT_EQ(menu["window"], "MenuWindow");
    ASSERT_TRUE(menu["menu"].is_object());
    EXPECT_EQ(menu["menu"]["keyCountText"], std::to_string(menu["keyCount"].get<int>()));
    EXPECT_EQ(menu["menu"]["currentLevelName"], menu["iq"]["name"]);
    EXPECT_FALSE(menu["menu"]["currentLevelNumber"].get<std::string>().empty());
    EXPECT_TRUE(menu["menu"]["nextLevelRequired"].is_string());

    json play = game.Dump("play.json");
    EXPECT_EQ(play["window"], "GameWindow");
    EXPECT_EQ(play["levelIndex"], 2);
    EXPECT_EQ(play["gameState"], 1);
    EXPECT_TRUE(play["menu"].is_null());
    EXPECT_EQ(game.Dump("back.json")["window"], "GameWindow");
    EXPECT_EQ(game.Dump("swipe.json")["window"], "GameWindow");
}

}  // namespace
}  // namespace pp
