/*
 * Checks whether the stored language or the device's language decides what a player sees. Each
 * inner World stands for one run of the game over the same temporary data directory, so the second
 * run reads what the first one stored. The database is opened before the first
 * LocaleService::Instance() call, because the service picks its language when it is created.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/world.h"
#include "game/db/user_db_manager.h"
#include "game/db/user_table.h"
#include "game/game_types.h"
#include "game/locale/locale_service.h"
#include "platform/system_language.h"
#include "support/temp_data_dir.h"

namespace pp {
namespace {

class PlayerLanguageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        Log::SetEcho(false);
    }
    void TearDown() override {
        SystemLanguage::Force("");
        Log::SetEcho(true);
    }
    TempDataDir dir;
};

TEST_F(PlayerLanguageTest, TheFirstStartStoresTheDeviceLanguageAndLaterStartsKeepIt) {
    SystemLanguage::Force("Russian");
    {
        World w;
        ASSERT_TRUE(UserDBManager::InitForTests(dir.path)) << UserDBManager::openError;
        EXPECT_EQ(UserDBManager::user->Current().language, "Russian");
        LocaleService& s = LocaleService::Instance();
        EXPECT_EQ(s.CurrentLanguage(), "Russian");
        EXPECT_EQ(s.GetString("level_number"), "Уровень {0}");
        s.SetLanguage("English");  // chosen in the settings: lasts until the game ends
    }
    SystemLanguage::Force("German");  // the device's language changed since
    {
        World w;
        ASSERT_TRUE(UserDBManager::InitForTests(dir.path)) << UserDBManager::openError;
        // The stored Russian wins over both the English chosen during the last run and the
        // device's new German.
        EXPECT_EQ(LocaleService::Instance().CurrentLanguage(), "Russian");
    }
}

TEST_F(PlayerLanguageTest, BeforeTheDatabaseIsReadyTheSystemLanguageIsUsed) {
    SystemLanguage::Force("Russian");
    World w;
    Log::ClearHistory();
    // No database was opened in this world, so the service has to take the forced language and log
    // a notice.
    EXPECT_EQ(LocaleService::Instance().CurrentLanguage(), "Russian");
    EXPECT_TRUE(
        Log::Contains("Texts were asked for before the player database was ready; the "
                      "system language is used"));
}

}  // namespace
}  // namespace pp
