// Keys, hints, skips, error marks and the IQ bar in the shipped game, played as a player would
// through the executable: the dumps show what is on screen and what the player owns.
#include <gtest/gtest.h>

#include "e2e/session.h"

namespace pp {
namespace {

using json = nlohmann::json;

// Each test builds a script of steps as JSON, runs it with GameSession's Play and then compares
// the state dumps the script wrote along the way. A dump is read back by the same short name its
// step passed to File, so the two have to agree. Play's exit code is asserted before a dump is
// opened, because the files mean nothing after a failed run. The waits are part of what is tested:
// they give windows time to open, videos to load and keys to land before the next tap or dump.
const std::string Window = "Game/Canvas/Windows/GameWindow/";

// Looks for an exact match, not a substring. A null list, which is what a key absent from a dump
// reads as here, has no elements and gives false.
bool has(const json& list, const std::string& value) {
    for (const json& v : list)
        if (v == value) return true;
    return false;
}

// With 2 keys at the start the balance runs 2, 1 after the first tap, 0 after the second step, and
// still 0 when the hint is closed and opened again on the same level.
TEST(KeysPlaythrough, AHintForKeysShowsThePointsAndItsSecondStepTheSolvedPicture) {
    GameSession game;
    json steps = json::array({
        {{"seconds", 1.5}},
        {{"dump", game.File("start.json")}},
        {{"tap", "GameWindow.buttonHint"}},
        {{"seconds", 0.3}},
        {{"dump", game.File("first.json")}},
        {{"tap", "HintWidget.getHintButton"}},
        {{"seconds", 0.3}},
        {{"dump", game.File("second.json")}},
        {{"tap", "HintWidget.buttonClose"}},
        {{"seconds", 0.3}},
        {{"tap", "GameWindow.buttonHint"}},
        {{"seconds", 0.3}},
        {{"dump", game.File("again.json")}},
        {{"quit", true}},
    });
    ASSERT_EQ(game.Play("hint", steps), 0) << game.log();
    json start = game.Dump("start.json");
    const int keys = start["keyCount"];
    // Stops the test early: both hint steps cost a key, so with fewer than 2 the counts expected
    // below could not be reached.
    ASSERT_GE(keys, 2) << "a new player has keyCountOnStart keys";
    EXPECT_EQ(start["hintPointsVisible"], 0);

    json first = game.Dump("first.json");
    EXPECT_EQ(first["keyCount"], keys - 1) << "hintCostInKeys is 1";
    EXPECT_GT(first["hintPointsVisible"], 0);
    EXPECT_TRUE(has(first["activeWidgets"], "hintWidget"));
    EXPECT_EQ(first["hintsTaken"], 1);

    json second = game.Dump("second.json");
    EXPECT_EQ(second["keyCount"], keys - 2);
    EXPECT_EQ(second["hintsTaken"], 2);

    json again = game.Dump("again.json");
    EXPECT_EQ(again["keyCount"], keys - 2) << "a level's hint is paid once";
    EXPECT_EQ(again["hintsTaken"], 2);
}

// The dumps are timed from the tap on the button: 0.5 s is inside the video, 5.4 s (0.5 + 4.9) has
// to fall between the end of the countdown and the landing, and by 6.6 s the key must be down. A
// change to the countdown or the flight time means new waits here.
TEST(KeysPlaythrough, AVideoForKeysPaysWhenTheFlyingKeyLands) {
    GameSession game;
    json steps = json::array({
        {{"seconds", 2.5}},  // a video is loaded by now
        {{"dump", game.File("start.json")}},
        {{"tap", "GameWindow.buttonGetKeys"}},
        {{"seconds", 0.5}},
        {{"dump", game.File("playing.json")}},
        {{"seconds", 4.9}},  // the countdown has ended: the reward is paid by a flight
        {{"dump", game.File("flying.json")}},
        {{"seconds", 1.2}},
        {{"tap", "AdvertVideo/Close"}},
        {{"seconds", 0.3}},
        {{"dump", game.File("landed.json")}},
        {{"quit", true}},
    });
    ASSERT_EQ(game.Play("video", steps), 0) << game.log();
    const int keys = game.Dump("start.json")["keyCount"];
    json playing = game.Dump("playing.json");
    EXPECT_TRUE(playing["video"]);
    json flying = game.Dump("flying.json");
    EXPECT_EQ(flying["flyingKeys"], 1);
    EXPECT_EQ(flying["keyCount"], keys) << "nothing is credited before the key lands";
    json landed = game.Dump("landed.json");
    EXPECT_FALSE(landed["video"]);
    EXPECT_EQ(landed["flyingKeys"], 0);
    EXPECT_EQ(landed["keyCount"], keys + 1) << "addKeyForReward is 1";
}

// One balance is followed through the whole script: 2 keys, 0 after the skip, still 0 when the
// second skip is refused, 1 after the video, 0 after the hint.
TEST(KeysPlaythrough, SkippingForKeysLoadsTheNextLevelAndTooFewKeysOfferAVideo) {
    GameSession game;
    json steps = json::array({
        {{"seconds", 2.5}},
        {{"dump", game.File("start.json")}},
        {{"tap", "GameWindow.buttonSkip"}},
        {{"seconds", 0.3}},
        {{"tap", "SkipLevelWidget.buttonSkip"}},
        {{"seconds", 1}},
        {{"dump", game.File("skipped.json")}},
        {{"tap", "GameWindow.buttonSkip"}},
        {{"seconds", 0.3}},
        {{"tap", "SkipLevelWidget.buttonSkip"}},
        {{"seconds", 0.3}},
        {{"dump", game.File("short.json")}},
        {{"tap", Window + "NeedMoreKeysDialog/Panel/ButtonWatchAd"}},
        {{"seconds", 6.5}},
        {{"tap", "AdvertVideo/Close"}},
        {{"seconds", 0.3}},
        {{"dump", game.File("paid.json")}},
        {{"tap", "GameWindow.buttonHint"}},
        {{"seconds", 0.3}},
        {{"dump", game.File("hint.json")}},
        {{"quit", true}},
    });
    ASSERT_EQ(game.Play("skip", steps), 0) << game.log();
    json start = game.Dump("start.json");
    // The later checks use absolute numbers, so the start must be exactly 2. With 4 keys, for
    // example, the second skip could be paid and the dialog would not open.
    ASSERT_EQ(start["keyCount"], 2);
    ASSERT_EQ(start["levelIndex"], 1);

    json skipped = game.Dump("skipped.json");
    EXPECT_EQ(skipped["keyCount"], 0) << "skipCostInKeys is 2";
    EXPECT_EQ(skipped["levelIndex"], 2);
    EXPECT_EQ(skipped["gameState"], 1);
    EXPECT_TRUE(skipped["completedLevels"].empty()) << "a skip is no completion";
    // Compares the whole IQ object, so a skip may change none of its fields.
    EXPECT_EQ(skipped["iq"], start["iq"]);

    json shortOfKeys = game.Dump("short.json");
    EXPECT_TRUE(has(shortOfKeys["activeWidgets"], "needMoreKeysWidget"));
    EXPECT_EQ(shortOfKeys["levelIndex"], 2);
    EXPECT_EQ(shortOfKeys["keyCount"], 0);

    json paid = game.Dump("paid.json");
    EXPECT_EQ(paid["keyCount"], 1) << "the need-more-keys video pays a key";
    // The video pays a key but does not carry out the skip that was refused: the level is still 2.
    EXPECT_EQ(paid["levelIndex"], 2);

    json hint = game.Dump("hint.json");
    EXPECT_EQ(hint["keyCount"], 0);
    EXPECT_TRUE(has(hint["activeWidgets"], "hintWidget"));
}

// Spends the 2 starting keys on a skip to reach a balance of 0. The widget expected here differs
// from the needMoreKeysWidget that a refused skip opens.
TEST(KeysPlaythrough, WithNoKeysTheHintButtonOffersTheHintVideo) {
    GameSession game;
    json steps = json::array({
        {{"seconds", 1.5}},
        {{"tap", "GameWindow.buttonSkip"}},
        {{"seconds", 0.3}},
        {{"tap", "SkipLevelWidget.buttonSkip"}},
        {{"seconds", 1}},
        {{"tap", "GameWindow.buttonHint"}},
        {{"seconds", 0.3}},
        {{"dump", game.File("offer.json")}},
        {{"quit", true}},
    });
    ASSERT_EQ(game.Play("offer", steps), 0) << game.log();
    json offer = game.Dump("offer.json");
    EXPECT_EQ(offer["keyCount"], 0);
    EXPECT_TRUE(has(offer["activeWidgets"], "getMoreKeysWidget"));
    EXPECT_EQ(offer["hintPointsVisible"], 0);
}

// Takes two sessions: the first only looks, to learn where the level's drawing lies, and the
// second draws at that place. The first must not win the level, or the coordinates would belong to
// another one.
TEST(ErrorPlaythrough, ARefusedStrokeShowsAMarkPlaysTheErrorSoundAndCountsAsAMistake) {
    GameSession game;
    ASSERT_EQ(game.Play("look", json::array({{{"seconds", 1.5}},
                                             {{"dump", game.File("look.json")}},
                                             {{"quit", true}}})),
              0)
        << game.log();
    json look = game.Dump("look.json");
    ASSERT_FALSE(look["solutions"].empty());
    // The indices are solution, point, coordinate, so this is the first point of the first
    // solution.
    const float x = look["solutions"][0][0][0], y = look["solutions"][0][0][1];
    // A zigzag that no shape of the level resembles, begun where the level's drawing starts.
    json zigzag = json::array();
    // 25 points, 8 units apart in x, 192 wide in all. Every three points y changes side: the
    // offsets run -60, -50, -40, then 60, 70, 80, then back to -60.
    for (int i = 0; i <= 24; ++i)
        zigzag.push_back({x + i * 8.f, y + ((i / 3) % 2 ? 60.f : -60.f) + (i % 3) * 10.f});
    // The error dump comes three frames after the stroke, while the mark is still up; the later
    // one follows after another 1.5 s, when it must be gone.
    json steps = json::array({
        {{"seconds", 1.5}},
        {{"draw", zigzag}},
        {{"frames", 3}},
        {{"dump", game.File("error.json")}},
        {{"screenshot", game.File("error.png")}},
        {{"seconds", 1.5}},
        {{"dump", game.File("later.json")}},
        {{"tap", "GameWindow.buttonRestart"}},
        {{"seconds", 0.3}},
        {{"quit", true}},
    });
    ASSERT_EQ(game.Play("error", steps), 0) << game.log();
    json error = game.Dump("error.json");
    EXPECT_EQ(error["errorMarksVisible"], 1);
    EXPECT_EQ(error["gameState"], 1) << "the level goes on";
    EXPECT_NE(game.log().find("Play sound = ErrorElement"), std::string::npos);
    EXPECT_EQ(game.Dump("later.json")["errorMarksVisible"], 0) << "a mark lives a second";
    const std::string events =
        GameSession::Read(game.dir.path + "/data/analytics/appmetrica_events.jsonl");
    // The file is searched as plain text, so the match needs the key and the number written
    // without a space between them.
    EXPECT_NE(events.find("\"mistakes\":1"), std::string::npos) << events;
}

// Ranks count from 0, so the first win moves the rank from 0 to 1 and fills one segment of the
// bar.
TEST(IQPlaythrough, AWinFillsASegmentOfTheBarAndANewRankOpensThePopup) {
    GameSession game;
    json steps = json::array({
        {{"seconds", 1.5}},
        {{"dump", game.File("start.json")}},
        {{"solve", true}},
        {{"seconds", 2.5}},
        {{"dump", game.File("won.json")}},
        {{"screenshot", game.File("won.png")}},
        {{"tap", "IQLevelPopup.buttonClose"}},
        {{"seconds", 0.3}},
        {{"dump", game.File("closed.json")}},
        {{"quit", true}},
    });
    ASSERT_EQ(game.Play("iq", steps), 0) << game.log();
    json start = game.Dump("start.json");
    EXPECT_EQ(start["iq"]["rank"], 0);
    // The whole object is compared: the bar's ends are strings, and an extra field would fail the
    // test too.
    EXPECT_EQ(start["iqBar"], (json{{"filled", 0}, {"begin", "0"}, {"end", "5"}}));
    EXPECT_FALSE(start["iqPopup"]);

    json won = game.Dump("won.json");
    EXPECT_EQ(won["iq"]["rank"], 1);
    EXPECT_EQ(won["iqBar"]["filled"], 1);
    EXPECT_TRUE(won["iqPopup"]) << "the first win reaches the second rank";
    EXPECT_FALSE(game.Dump("closed.json")["iqPopup"]);
}

}  // namespace
}  // namespace pp
