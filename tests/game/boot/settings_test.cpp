/*
 * Loads the settings assets, either the shipped ones or small JSON files in a temporary folder
 * that takes the place of the resource root. Load reads a named asset and throws ContentError on
 * bad content. Instance keeps a cached object for the life of a World and falls back to defaults
 * with a log entry, so the tests that call it create a World first.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/world.h"
#include "game/boot/application_settings.h"
#include "game/boot/game_settings.h"
#include "game/game_types.h"

namespace pp {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        Log::SetEcho(false);
        // Log::Contains searches the recorded history, so a message left by an earlier test could
        // otherwise decide a check.
        Log::ClearHistory();
    }
    void TearDown() override {
        if (!_tmp.empty()) {
            Resources::SetRoot(_oldRoot);
            fs::remove_all(_tmp);
        }
    }
    // Points the resources at a temporary folder holding one GameSettings file.
    void UseGameSettingsFile(const std::string& text) {
        _oldRoot = Resources::Root();
        // The process id keeps test processes that run side by side out of each other's folder.
        _tmp = fs::temp_directory_path() / ("pp_settings_" + std::to_string(::getpid()));
        fs::create_directories(_tmp / "Settings");
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // anything loads it.
        std::ofstream(_tmp / "Settings" / "GameSettings.json") << text;
        Resources::SetRoot(_tmp.string());
    }
    std::string _oldRoot;
    fs::path _tmp;
};

TEST_F(SettingsTest, ShippedAssetsLoad) {
    World w;
    GameSettings& gs = GameSettings::Instance();
    ASSERT_GE(gs.levelOrders.size(), 5u);
    EXPECT_EQ(std::vector<int>(gs.levelOrders.begin(), gs.levelOrders.begin() + 5),
              (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FLOAT_EQ(gs.scoreToAccept, 0.7f);
    EXPECT_EQ(gs.dailyRewards.size(), 7u);
    EXPECT_EQ(gs.hintPrefab.path, "Prefabs/HintPoint");
    EXPECT_TRUE(gs.hintPrefab);
    EXPECT_EQ(gs.vibrationDuration, 100);
    EXPECT_EQ(&gs, &GameSettings::Instance());
    EXPECT_FALSE(ApplicationSettings::Instance().appVersion.empty());
    EXPECT_FALSE(Log::Contains("Settings"));
}

TEST_F(SettingsTest, ChangesToTheCacheEndWithTheWorld) {
    {
        World w;
        // The edit reaches only the cached object, which goes away with this World; the next World
        // reads the asset again and finds 1 in front.
        GameSettings::Instance().levelOrders = {9};
    }
    World w;
    ASSERT_FALSE(GameSettings::Instance().levelOrders.empty());
    EXPECT_EQ(GameSettings::Instance().levelOrders.front(), 1);
}

TEST_F(SettingsTest, GetIndexByLevelNumber) {
    GameSettings gs;
    // Level 4 stands at 0 and 2, and the first index wins. An absent level or an empty list gives
    // -1.
    gs.levelOrders = {4, 7, 4, 2};
    EXPECT_EQ(gs.GetIndexByLevelNumber(4), 0);
    EXPECT_EQ(gs.GetIndexByLevelNumber(2), 3);
    EXPECT_EQ(gs.GetIndexByLevelNumber(5), -1);
    EXPECT_EQ(GameSettings().GetIndexByLevelNumber(1), -1);
}

TEST_F(SettingsTest, DefaultsWhenFieldsAreAbsent) {
    UseGameSettingsFile(R"({"levelOrders": [5]})");
    auto gs = GameSettings::Load("Settings/GameSettings");
    ASSERT_TRUE(gs);
    EXPECT_EQ(gs->levelOrders, (std::vector<int>{5}));
    EXPECT_EQ(gs->deltaSwipeForWindows, 20);
    EXPECT_EQ(gs->skipCostInKeys, 2);
    EXPECT_EQ(gs->keyCountOnStart, 2);
    EXPECT_FLOAT_EQ(gs->levelTitleY, -250.f);
}

TEST_F(SettingsTest, BadFieldsNameTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* field;
    } cases[] = {
        {R"({"skipCostInKeys": "two"})", "skipCostInKeys"},
        {R"({"levelOrders": [1, "x"]})", "levelOrders[1]"},
        {R"({"mainGameFontSetting": {"size": true}})", "mainGameFontSetting.size"},
        {R"({"noSuchField": 1})", "noSuchField"},
        {R"({"hintPrefab": "Hints/Missing"})", "hintPrefab"},
    };
    // Each text has one bad field, and the message must give both the file and the path to the
    // field; levelOrders[1] is the second element, counted from zero.
    for (const Case& c : cases) {
        UseGameSettingsFile(c.text);
        try {
            GameSettings::Load("Settings/GameSettings");
            ADD_FAILURE() << "loaded " << c.text;
        } catch (const ContentError& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find("GameSettings.json"), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.field), std::string::npos) << msg;
        }
    }
}

TEST_F(SettingsTest, InstanceOfABadFileLogsAndKeepsDefaults) {
    UseGameSettingsFile(R"({"startHintCount": 1.5})");
    World w;
    // 1.5 is not a whole number. Where Load would throw, Instance logs the field and hands out the
    // default 3.
    EXPECT_EQ(GameSettings::Instance().startHintCount, 3);
    EXPECT_TRUE(Log::Contains("startHintCount"));
}

}  // namespace
}  // namespace pp
