// A disk that refuses writes while the game runs: saves report the failure instead of raising,
// the changes wait in memory and reach the file with the next save that works.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "engine/log.h"
#include "engine/world.h"
#include "game/db/raw_db.h"
#include "game/db/save_status.h"
#include "game/db/sqlite_db2.h"
#include "game/db/user_db_manager.h"
#include "game/game_types.h"
#include "support/temp_data_dir.h"

namespace pp {
namespace {

class SaveFailure : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        Log::SetEcho(false);
        ASSERT_TRUE(UserDBManager::InitForTests(dir.path)) << UserDBManager::openError;
        SaveStatus::onChange.Add([this] { ++changes; });
    }
    void TearDown() override { SQLiteDB2::injectedWriteFault = 0; }
    void Restart() {
        SQLiteDB2::injectedWriteFault = 0;
        ASSERT_TRUE(UserDBManager::InitForTests(dir.path)) << UserDBManager::openError;
    }
    UserRecord& user() { return UserDBManager::user->Current(); }
    std::string dbFile() { return dir.file("user.db"); }

    World world;
    TempDataDir dir;
    int changes = 0;
};

TEST_F(SaveFailure, TheReasonIsToldOnceAndTheChangeWaitsForTheNextSave) {
    SQLiteDB2::injectedWriteFault = SQLITE_FULL;
    user().keyCount = SafeInt(42);
    user().Save();
    EXPECT_TRUE(SaveStatus::Failing());
    EXPECT_EQ(SaveStatus::Failure(), pp::SaveFailure::NoSpace);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(UserDBManager::database->TransactionDepth(), 0);
    EXPECT_EQ(RawDb(dbFile()).Value("User", 1, "keyCount"), "2");

    // Failing again for the same reason says nothing new; another reason is news.
    UserDBManager::userHelpLevel->AddHelp(3);
    EXPECT_EQ(changes, 1);
    SQLiteDB2::injectedWriteFault = SQLITE_READONLY;
    user().Save();
    EXPECT_EQ(SaveStatus::Failure(), pp::SaveFailure::NoPermission);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(SaveStatus::WaitingCount(), 2u);

    // The disk recovers: the next save of anything writes what waited.
    SQLiteDB2::injectedWriteFault = 0;
    user().isSound = false;
    user().Save();
    EXPECT_FALSE(SaveStatus::Failing());
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(SaveStatus::WaitingCount(), 0u);
    Restart();
    EXPECT_EQ(user().keyCount.GetValue(), 42);
    EXPECT_FALSE(user().isSound);
    EXPECT_EQ(UserDBManager::userHelpLevel->GetHelp(3), 1);
    EXPECT_FALSE(user().isLocalBan) << "a failed save must not read as tampering";
}

TEST_F(SaveFailure, FailuresAreToldByKind) {
    struct Case {
        int code;
        pp::SaveFailure kind;
    } cases[] = {
        {SQLITE_FULL, pp::SaveFailure::NoSpace},
        {SQLITE_READONLY, pp::SaveFailure::NoPermission},
        {SQLITE_READONLY_DIRECTORY, pp::SaveFailure::NoPermission},
        {SQLITE_PERM, pp::SaveFailure::NoPermission},
        {SQLITE_CANTOPEN, pp::SaveFailure::NoPermission},
        {SQLITE_IOERR_WRITE, pp::SaveFailure::DiskError},
        {SQLITE_CORRUPT, pp::SaveFailure::DiskError},
    };
    for (const Case& c : cases) EXPECT_EQ(SaveStatus::Classify(c.code), c.kind) << c.code;
}

// A level win is one transaction: the completion count never runs ahead of the completions.
TEST_F(SaveFailure, ALevelWinIsStoredWholeOrNotAtAll) {
    SQLiteDB2::injectedWriteFault = SQLITE_IOERR;
    UserDBManager::userCompleteLevel->SetCompleteLevel(1, 12.5f, "");
    EXPECT_EQ(user().levelCompleteCount.GetValue(), 1) << "memory goes on";
    {
        RawDb raw(dbFile());
        EXPECT_EQ(raw.Value("User", 1, "levelCompleteCount"), "0");
        EXPECT_FALSE(raw.Value("UserCompleteLevel", 1, "time").has_value());
    }
    SQLiteDB2::injectedWriteFault = 0;
    UserDBManager::userCompleteLevel->SetCompleteLevel(2, 8, "");
    Restart();
    EXPECT_EQ(user().levelCompleteCount.GetValue(), 2);
    EXPECT_FLOAT_EQ(UserDBManager::userCompleteLevel->GetLevelCompleteTime(1), 12.5f);
    EXPECT_FLOAT_EQ(UserDBManager::userCompleteLevel->GetLevelCompleteTime(2), 8);
    EXPECT_FALSE(UserDBManager::userCompleteLevel->WasAbuseChange());
    EXPECT_FALSE(user().isLocalBan);
}

// Closing the database (the game ends) is one more chance for what waits.
TEST_F(SaveFailure, ShutdownWritesWhatWaited) {
    SQLiteDB2::injectedWriteFault = SQLITE_FULL;
    user().keyCount = SafeInt(7);
    user().Save();
    SQLiteDB2::injectedWriteFault = 0;
    UserDBManager::Shutdown();
    EXPECT_EQ(RawDb(dbFile()).Value("User", 1, "keyCount"), "7");
}

}  // namespace
}  // namespace pp
