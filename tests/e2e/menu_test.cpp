// The main menu in the shipped game: reached from the game window's home button, it shows the
// player's IQ rank and key balance, its play button loads the current level, it opens the IQ
// level list and the level list, and its back button and a swipe to the right close an open
// list or return to the game window.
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

json cellWith(const json& cells, const char* key, int value) {
    for (const json& c : cells)
        if (c[key] == value) return c;
    return nullptr;
}

TEST(MenuPlaythrough, TheMenusListsShowTheRanksAndLevelsReachedAndLoadAChosenLevel) {
    GameSession game;
    json steps = json::array({{{"seconds", 1.5}}});
    for (int win = 0; win < 2; ++win)
        for (json step : {json{{"solve", true}}, json{{"seconds", 4}},
                          json{{"tap", "GameWindow.buttonNextLevel"}}, json{{"seconds", 1}}})
            steps.push_back(step);
    for (json step : json::array({
             {{"tap", "GameWindow.buttonMenu"}},
             {{"seconds", 0.5}},
             {{"tap", "DailyRewardWidget.buttonGetReward"}},
             {{"seconds", 1.5}},
             {{"tap", "MenuWindow.buttonShowIQLevels"}},
             {{"seconds", 0.5}},
             {{"dump", game.File("iq.json")}},
             {{"tap", "MenuWindow.buttonBack"}},
             {{"seconds", 0.3}},
             {{"dump", game.File("iq_closed.json")}},
             {{"tap", "MenuWindow.buttonShowLevels"}},
             {{"seconds", 0.5}},
             {{"dump", game.File("levels.json")}},
             {{"draw", {{300, 1500}, {360, 1500}, {420, 1502}, {480, 1504}}}},
             {{"seconds", 0.5}},
             {{"dump", game.File("levels_swiped.json")}},
             {{"tap", "MenuWindow.buttonBack"}},
             {{"seconds", 1}},
             {{"dump", game.File("back.json")}},
             {{"quit", true}},
         }))
        steps.push_back(step);
    const std::string clock = "--clock 2026-12-24T09:30:00";
    ASSERT_EQ(game.Play("lists", steps, clock), 0) << game.log();

    // Two levels done reach rank 1 (ranks from levels 1, 2, 4, 6): it is in view and marked,
    // the one below it reached, the next one locked.
    json iq = game.Dump("iq.json");
    EXPECT_EQ(iq["iq"]["rank"], 1);
    EXPECT_EQ(cellWith(iq["iqList"], "rank", 1)["state"], "current");
    EXPECT_EQ(cellWith(iq["iqList"], "rank", 0)["state"], "reached");
    EXPECT_EQ(cellWith(iq["iqList"], "rank", 2)["state"], "locked");
    EXPECT_EQ(cellWith(iq["iqList"], "rank", 1)["name"], iq["menu"]["currentLevelName"]);
    // The card's figure is the levels still to win: rank 2 comes with the fourth level, so one
    // more win after two.
    EXPECT_EQ(iq["iq"]["levelsToNext"], 1);
    const std::string next = iq["menu"]["nextLevelRequired"];
    EXPECT_NE(next.find('1'), std::string::npos) << next;
    EXPECT_EQ(next.find('2'), std::string::npos) << next;
    json closed = game.Dump("iq_closed.json");
    EXPECT_EQ(closed["window"], "MenuWindow") << "back closes the open list first";
    EXPECT_TRUE(closed["iqList"].empty());
    EXPECT_EQ(iq["menu"]["hintIcon"], false) << "the IQ list button flips the hint icon";
    EXPECT_EQ(closed["menu"]["hintIcon"], true) << "and closing the list flips it back";

    json levels = game.Dump("levels.json");
    ASSERT_FALSE(levels["levelList"].empty()) << "the menu's level list is open";
    EXPECT_EQ(cellWith(levels["levelList"], "levelNumber", 1)["state"], "complete");
    EXPECT_EQ(cellWith(levels["levelList"], "levelNumber", 3)["state"], "current");
    EXPECT_EQ(cellWith(levels["levelList"], "levelNumber", 4)["state"], "locked");
    json swiped = game.Dump("levels_swiped.json");
    EXPECT_EQ(swiped["window"], "MenuWindow");
    EXPECT_TRUE(swiped["levelList"].empty()) << "a swipe closes the list";
    EXPECT_EQ(game.Dump("back.json")["window"], "GameWindow");

    // Next session: choosing completed level 1 in the menu's list loads it on the game window.
    const std::string cell1 = cellWith(levels["levelList"], "levelNumber", 1)["path"];
    json choose = json::array({{{"seconds", 1.5}},
                               {{"tap", "GameWindow.buttonMenu"}},
                               {{"seconds", 0.5}},
                               {{"tap", "MenuWindow.buttonShowLevels"}},
                               {{"seconds", 0.5}},
                               {{"tap", cell1}},
                               {{"seconds", 1}},
                               {{"dump", game.File("chosen.json")}},
                               {{"quit", true}}});
    ASSERT_EQ(game.Play("choose", choose, clock), 0) << game.log();
    json chosen = game.Dump("chosen.json");
    EXPECT_EQ(chosen["window"], "GameWindow");
    EXPECT_EQ(chosen["levelIndex"], 1);
    EXPECT_EQ(chosen["gameState"], 1);
    EXPECT_TRUE(chosen["levelList"].empty());
}

}  // namespace
}  // namespace pp
