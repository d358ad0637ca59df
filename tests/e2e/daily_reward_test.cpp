// The daily reward in the shipped game, on a clock the script moves: day 1 pays, a second
// claim the same day is refused, the next day pays the next reward (doubled by a video), a
// skipped day keeps the cycle's place, a clock set back claims nothing, the cycle wraps after
// its last day, and a restart finds the cycle where it was left.
#include <gtest/gtest.h>

#include "e2e/session.h"

namespace pp {
namespace {

using json = nlohmann::json;

const std::string Days = "Game/Canvas/Windows/MenuWindow/DailyReward/Window/Days/";

// Opens the menu from the game window (once the level shown there has faded in) and its daily
// reward panel.
json OpenDaily() {
    return json::array({{{"seconds", 1}},
                        {{"tap", "GameWindow.buttonMenu"}},
                        {{"seconds", 0.3}},
                        {{"tap", "MenuWindow.buttonDailyReward"}},
                        {{"seconds", 0.3}}});
}

void Append(json& steps, const json& more) {
    for (const json& s : more) steps.push_back(s);
}

TEST(DailyRewardPlaythrough, OncePerCalendarDayThroughTheWholeCycle) {
    GameSession game;
    auto dump = [&](const std::string& name) { return json{{"dump", game.File(name + ".json")}}; };
    json steps = json::array({
        {{"seconds", 2.5}},
        {{"tap", "GameWindow.buttonMenu"}},  // the menu's first start offers the reward
        {{"seconds", 0.5}},
        dump("offered"),
        {{"tap", "DailyRewardWidget.buttonGetReward"}},
        {{"seconds", 1.5}},  // the keys fly to the counter and are credited when they land
        dump("day1"),
    });
    // The same day: the panel shows the cycle, and the next day's button pays nothing.
    Append(steps, OpenDaily());
    Append(steps, json::array({dump("sameDay"),
                               {{"tap", Days + "Day1"}},
                               {{"seconds", 1.5}},
                               dump("refused"),
                               {{"tap", "DailyRewardWidget.buttonClose"}}}));
    // The next day, doubled by a video.
    steps.push_back({{"advanceClock", 24}});
    Append(steps, OpenDaily());
    Append(steps, json::array({dump("day2open"),
                               {{"tap", "DailyRewardWidget.buttonWatchAd"}},
                               {{"seconds", 6}},
                               {{"tap", "AdvertVideo/Close"}},
                               {{"seconds", 1.5}},
                               dump("day2")}));
    // A day skipped: the cycle goes on from where it was.
    steps.push_back({{"advanceClock", 48}});
    Append(steps, OpenDaily());
    Append(steps, json::array({dump("afterSkip"),
                               {{"tap", "DailyRewardWidget.buttonGetReward"}},
                               {{"seconds", 1.5}},
                               dump("day3")}));
    // The clock set back before the last claim: nothing to claim, nothing lost.
    steps.push_back({{"advanceClock", -72}});
    Append(steps, OpenDaily());
    Append(steps, json::array({dump("setBack"),
                               {{"tap", Days + "Day3"}},
                               {{"seconds", 1.5}},
                               dump("setBackRefused"),
                               {{"tap", "DailyRewardWidget.buttonClose"}},
                               {{"advanceClock", 72}}}));
    // Days 4 to 7, then the cycle starts again.
    for (int day = 4; day <= 7; ++day) {
        steps.push_back({{"advanceClock", 24}});
        Append(steps, OpenDaily());
        Append(steps,
               json::array({{{"tap", "DailyRewardWidget.buttonGetReward"}}, {{"seconds", 1.5}}}));
    }
    steps.push_back(dump("wrapped"));
    Append(steps, OpenDaily());
    steps.push_back({{"screenshot", game.File("wrapped.png")}});
    steps.push_back({{"quit", true}});
    ASSERT_EQ(game.Play("cycle", steps, "--clock 2026-03-05T10:00:00"), 0) << game.log();

    auto daily = [&](const std::string& name) { return game.Dump(name + ".json")["daily"]; };
    auto keys = [&](const std::string& name) { return game.Dump(name + ".json")["keyCount"]; };
    json offered = game.Dump("offered.json");
    EXPECT_EQ(offered["window"], "MenuWindow");
    EXPECT_EQ(offered["daily"], (json{{"cycleDay", 0}, {"canClaim", true}}));
    ASSERT_TRUE(offered["menu"].is_object());
    EXPECT_EQ(offered["menu"]["panels"], json::array({"dailyRewardWidget"}));
    const int start = offered["keyCount"];

    // Rewards of the shipped table: 1, 1, 2, 2, 3, 3, 5.
    json day1 = game.Dump("day1.json");
    EXPECT_EQ(day1["keyCount"], start + 1);
    EXPECT_EQ(day1["daily"], (json{{"cycleDay", 1}, {"canClaim", false}}));
    EXPECT_EQ(day1["window"], "GameWindow") << "no level finished yet: closing goes to the game";

    EXPECT_EQ(daily("sameDay")["canClaim"], false);
    EXPECT_EQ(keys("refused"), start + 1);
    EXPECT_EQ(daily("refused")["cycleDay"], 1);

    EXPECT_EQ(daily("day2open"), (json{{"cycleDay", 1}, {"canClaim", true}}));
    EXPECT_EQ(keys("day2"), start + 1 + 2) << "day 2 pays 1 key, doubled by the video";
    EXPECT_EQ(daily("day2")["cycleDay"], 2);

    EXPECT_EQ(daily("afterSkip"), (json{{"cycleDay", 2}, {"canClaim", true}}));
    EXPECT_EQ(keys("day3"), start + 3 + 2);

    EXPECT_EQ(daily("setBack"), (json{{"cycleDay", 3}, {"canClaim", false}}));
    EXPECT_EQ(keys("setBackRefused"), start + 5);

    EXPECT_EQ(daily("wrapped"), (json{{"cycleDay", 0}, {"canClaim", false}}));
    EXPECT_EQ(keys("wrapped"), start + 5 + 2 + 3 + 3 + 5);

    json again =
        json::array({{{"seconds", 1}}, {{"dump", game.File("restart.json")}}, {{"quit", true}}});
    ASSERT_EQ(game.Play("restart", again, "--clock 2026-03-13T09:00:00"), 0) << game.log();
    EXPECT_EQ(game.Dump("restart.json")["daily"], (json{{"cycleDay", 0}, {"canClaim", true}}));
}

// A claim made while the device's clock was years ahead does not close the reward until then:
// once the clock is right the panel offers nothing that day and the next claim the day after.
TEST(DailyRewardPlaythrough, AClaimOnAClockYearsAheadClosesTheRewardForOneDayOnly) {
    GameSession game;
    auto session = [&](const std::string& name, const std::string& clock) {
        json steps = json::array({{{"seconds", 2.5}},
                                  {{"tap", "GameWindow.buttonMenu"}},
                                  {{"seconds", 0.5}},
                                  {{"dump", game.File(name + ".json")}},
                                  {{"quit", true}}});
        EXPECT_EQ(game.Play(name, steps, "--clock " + clock), 0) << game.log();
        return game.Dump(name + ".json")["daily"];
    };
    json claim = json::array({{{"seconds", 2.5}},
                              {{"tap", "GameWindow.buttonMenu"}},
                              {{"seconds", 0.5}},
                              {{"tap", "DailyRewardWidget.buttonGetReward"}},
                              {{"seconds", 1.5}},
                              {{"dump", game.File("ahead.json")}},
                              {{"quit", true}}});
    ASSERT_EQ(game.Play("ahead", claim, "--clock 9999-12-30T10:00:00"), 0) << game.log();
    ASSERT_EQ(game.Dump("ahead.json")["daily"]["canClaim"], false);
    EXPECT_EQ(session("righted", "2026-03-05T10:00:00")["canClaim"], false);
    EXPECT_EQ(session("nextDay", "2026-03-06T10:00:00"),
              (json{{"cycleDay", 1}, {"canClaim", true}}));
}

}  // namespace
}  // namespace pp
