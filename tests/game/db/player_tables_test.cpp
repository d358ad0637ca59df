/*
 * Checks the player's tables in a temporary database: first-start values, the key balance, level
 * completion, hint counts and a clean-up done at start. UserDBManager keeps the tables as static
 * state, and InitForTests opens the database in the given folder. Restart calls it again on the
 * same folder, so the checks after it see what was really stored, while RawDb reads the file
 * beside the game's own layer.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/log.h"
#include "engine/world.h"
#include "game/boot/application_settings.h"
#include "game/boot/game_settings.h"
#include "game/db/raw_db.h"
#include "game/db/user_db_manager.h"
#include "game/game_types.h"
#include "platform/device_info.h"
#include "support/temp_data_dir.h"

namespace pp {
namespace {

class PlayerTables : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        Log::SetEcho(false);
        // This comes before the database is opened, because the first start writes the language
        // into the user record.
        DeviceInfo::SetSystemLanguageOverride("Russian");
        ASSERT_TRUE(UserDBManager::InitForTests(dir.path)) << UserDBManager::openError;
    }
    // The override is static, so without this reset it would reach later tests.
    void TearDown() override { DeviceInfo::SetSystemLanguageOverride(std::nullopt); }
    void Restart() {
        ASSERT_TRUE(UserDBManager::InitForTests(dir.path)) << UserDBManager::openError;
    }
    // Fetches the record on each call, so a check after Restart reads the current one.
    UserRecord& user() { return UserDBManager::user->Current(); }

    World world;
    TempDataDir dir;
};

TEST_F(PlayerTables, FirstStartValues) {
    const GameSettings& gs = GameSettings::Instance();
    UserRecord& u = user();
    EXPECT_EQ(u.id, 1);
    EXPECT_TRUE(u.firstInitDone);
    EXPECT_EQ(u.firstInitVersion, ApplicationSettings::Instance().appVersion);
    EXPECT_EQ(u.lastLoadedLevel.GetValue(), 1);
    EXPECT_EQ(u.keyCount.GetValue(), gs.keyCountOnStart);
    EXPECT_EQ(u.hintCount.GetValue(), gs.startHintCount);
    EXPECT_TRUE(u.isMusic && u.isSound && u.isVibration);
    EXPECT_FALSE(u.isLocalBan);
    EXPECT_EQ(u.language, "Russian");
    EXPECT_EQ(u.showRateUsDateTime, DateTime::MinValue());
    EXPECT_GT(u.tableCreateTime, DateTime::FromParts(2020, 1, 1));
    EXPECT_EQ(UserDBManager::userDevice->Current().deviceId, DeviceInfo::UniqueIdentifier());
    EXPECT_EQ(UserDBManager::userDevice->Current().deviceId->size(), 32u);
    EXPECT_FALSE(UserDBManager::user->WasAbuseChange());

    // A second start keeps the first-run values as they were changed.
    u.keyCount = SafeInt(0);
    // Zero differs from the starting amount, so a repeated first-run setup would show after
    // Restart.
    u.Save();
    Restart();
    EXPECT_EQ(user().keyCount.GetValue(), 0);
    EXPECT_EQ(UserDBManager::userDevice->Current().deviceId, DeviceInfo::UniqueIdentifier());
}

TEST_F(PlayerTables, KeysChangeOnlyThroughTheRules) {
    int raised = 0;
    UserDBManager::user->onChangeKeyCount.Add([&] { ++raised; });
    struct Case {
        int balance, op;  // op > 0: AddKey(op), op <= 0: RemoveKey(-op)
        bool ok;
        int after, raises;
    } cases[] = {
        {5, -5, true, 0, 1},
        {4, -5, false, 4, 0},
        {3, 0, false, 3, 0},
        {0, -1, false, 0, 0},
        // A balance at the end of int (an edited backup) stays there instead of wrapping to
        // the most negative balance.
        {std::numeric_limits<int>::max() - 1, 3, true, std::numeric_limits<int>::max(), 1},
        {3, 2, true, 5, 1},
    };
    // Taking 5 from 4 is refused and leaves 4 without an event, and taking 0 is refused as well.
    // Adding 3 to one below the int limit stops at the limit and still raises one event.
    for (const Case& c : cases) {
        user().keyCount = SafeInt(c.balance);
        user().Save();
        raised = 0;
        // The comma expression sets ok to true after AddKey, so the result is compared for
        // removals only.
        bool ok = c.op > 0 ? (UserDBManager::user->AddKey(c.op), true)
                           : UserDBManager::user->RemoveKey(-c.op);
        if (c.op <= 0) {
            EXPECT_EQ(ok, c.ok) << c.balance << " " << c.op;
        }
        EXPECT_EQ(user().keyCount.GetValue(), c.after);
        EXPECT_EQ(raised, c.raises);
        // No Save() follows AddKey or RemoveKey, so a changed balance in the file shows that the
        // call stored it itself.
        EXPECT_EQ(RawDb(dir.file("user.db")).Value("User", 1, "keyCount"), std::to_string(c.after));
    }
    raised = 0;
    // Zero and negative amounts do nothing, so AddKey can't take keys and RemoveKey can't give
    // them; the 5 is left from the last case.
    UserDBManager::user->AddKey(0);
    UserDBManager::user->AddKey(-3);
    EXPECT_FALSE(UserDBManager::user->RemoveKey(-2));
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(user().keyCount.GetValue(), 5);
}

TEST_F(PlayerTables, CompletionCountFollowsTheOrder) {
    GameSettings::Instance().levelOrders = {10, 20, 30, 40, 50, 60};
    std::vector<int> reported;
    UserCompleteLevelTable::reportLevelCompleteCount = [&](int n) { reported.push_back(n); };
    auto& t = *UserDBManager::userCompleteLevel;
    // Progress 5 covers indexes 0 to 4. Level 30 has index 2 and leaves the count alone; level 60
    // has index 5, equal to the progress, and raises it to 6.
    user().levelCompleteCount = SafeInt(5);
    t.SetCompleteLevel(30, 12.5f, "");  // position 3, before the progress
    EXPECT_EQ(user().levelCompleteCount.GetValue(), 5);
    EXPECT_FLOAT_EQ(t.GetLevelCompleteTime(30), 12.5f);
    t.SetCompleteLevel(60, 3.f, "");  // position 6: index 5 reaches the progress
    EXPECT_EQ(user().levelCompleteCount.GetValue(), 6);
    t.SetCompleteLevel(30, 8.25f, "");  // a replay replaces the time
    // Only the raise to 6 is reported, neither the earlier level nor its replay.
    EXPECT_EQ(reported, std::vector<int>{6});
    EXPECT_EQ(t.GetLevelCompleteTime(99), 0.f);
    EXPECT_EQ(t.Count(), 2);
    Restart();
    EXPECT_FLOAT_EQ(UserDBManager::userCompleteLevel->GetLevelCompleteTime(30), 8.25f);
    EXPECT_EQ(user().levelCompleteCount.GetValue(), 6);
}

TEST_F(PlayerTables, HintsCountPerLevel) {
    auto& t = *UserDBManager::userHelpLevel;
    EXPECT_EQ(t.GetHelp(3), 0);
    // AddHelp must create the level's record on the first call, raise it on the second and store
    // both, as no Save() follows.
    t.AddHelp(3);
    t.AddHelp(3);
    t.AddHelp(9);
    Restart();
    EXPECT_EQ(UserDBManager::userHelpLevel->GetHelp(3), 2);
    EXPECT_EQ(UserDBManager::userHelpLevel->GetHelp(9), 1);
    EXPECT_FALSE(UserDBManager::userHelpLevel->WasAbuseChange());
}

TEST_F(PlayerTables, OldBrightnessMarkerIsCleared) {
    UserDBManager::userCompleteLevel->SetCompleteLevel(2, 1.f, "need_brightness");
    // Opening the tables clears the marker in memory and in the file. RawDb then gives an empty
    // string rather than nullopt, so the row itself is still there.
    Restart();
    EXPECT_EQ(UserDBManager::userCompleteLevel->GetObjectById<UserCompleteLevelRecord>(2)->error,
              "");
    EXPECT_EQ(RawDb(dir.file("user.db")).Value("UserCompleteLevel", 2, "error"), "");
}

}  // namespace
}  // namespace pp
