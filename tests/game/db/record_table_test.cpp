#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/world.h"
#include "game/db/db_error.h"
#include "game/db/raw_db.h"
#include "game/db/save_status.h"
#include "game/db/user_db_manager.h"
#include "game/game_types.h"
#include "support/temp_data_dir.h"

namespace pp {
namespace {

class RecordTable : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        Log::SetEcho(false);
        ASSERT_TRUE(UserDBManager::InitForTests(dir.path)) << UserDBManager::openError;
    }
    // Closes the database and starts again on the same file, as the next start of the game.
    void Restart() {
        ASSERT_TRUE(UserDBManager::InitForTests(dir.path)) << UserDBManager::openError;
    }
    UserRecord& user() { return UserDBManager::user->Current(); }
    std::string dbFile() { return dir.file("user.db"); }

    World world;
    TempDataDir dir;
};

TEST_F(RecordTable, NullStringIsNotWrittenAndQuotesSurvive) {
    EXPECT_FALSE(user().openPencilsId.has_value());
    user().openPencilsId = "1,2";
    user().language = "Cote d'Ivoire's";
    user().Save();
    user().openPencilsId.reset();
    user().Save();
    EXPECT_EQ(RawDb(dbFile()).Value("User", 1, "pencilSkins"), "1,2");
    Restart();
    EXPECT_EQ(user().openPencilsId, "1,2");
    EXPECT_EQ(user().language, "Cote d'Ivoire's");
    EXPECT_FALSE(UserDBManager::userCompleteLevel->WasAbuseChange());
}

TEST_F(RecordTable, SaveWritesOnlyChangedFields) {
    Restart();
    SQLiteDB2& db = *UserDBManager::database;
    auto before = db.executedStatements;
    user().Save();
    EXPECT_EQ(db.executedStatements - before, 2u);  // BEGIN and COMMIT only

    before = db.executedStatements;
    user().keyCount = SafeInt(9);
    user().Save();
    EXPECT_EQ(db.executedStatements - before, 4u);  // BEGIN, UPDATE, INSERT OR IGNORE, COMMIT

    before = db.executedStatements;
    user().isMusic = false;  // protected: its hash row and the protected-field-count hash too
    user().Save();
    EXPECT_EQ(db.executedStatements - before, 9u);
    RawDb raw(dbFile());
    EXPECT_EQ(raw.Value("User", 1, "keyCount"), "9");
    EXPECT_EQ(raw.Value("User", 1, "isMusic"), "False");
    EXPECT_EQ(raw.Value("User", 1, "h_isMusic")->size(), 40u);
}

TEST_F(RecordTable, EditedProtectedRowRollsBackAndFlags) {
    {
        RawDb raw(dbFile());
        raw.SetValue("User", 1, "keyCount", "500");       // not protected: taken as it is
        raw.SetValue("User", 1, "isVibration", "False");  // protected, hash left alone
    }
    Restart();
    EXPECT_EQ(user().keyCount.GetValue(), 500);
    EXPECT_TRUE(user().isVibration);
    EXPECT_TRUE(UserDBManager::user->WasAbuseChange());
    EXPECT_TRUE(user().isLocalBan);
    EXPECT_EQ(RawDb(dbFile()).Value("User", 1, "flag1"), "True");
}

TEST_F(RecordTable, EditedUnprotectedRowDoesNotFlag) {
    RawDb(dbFile()).SetValue("User", 1, "keyCount", "77");
    Restart();
    EXPECT_EQ(user().keyCount.GetValue(), 77);
    EXPECT_FALSE(UserDBManager::user->WasAbuseChange());
    EXPECT_FALSE(user().isLocalBan);
}

TEST_F(RecordTable, RecordCountHash) {
    UserDBManager::userHelpLevel->AddHelp(4);
    RawDb(dbFile()).Exec("DELETE FROM UserHelpLevel WHERE id = 0 AND field = 'rc'");
    RawDb(dbFile()).Exec("DELETE FROM UserCompleteLevel WHERE id = 0");  // empty table: passes
    Restart();
    EXPECT_TRUE(UserDBManager::userHelpLevel->WasAbuseChange());
    EXPECT_FALSE(UserDBManager::userCompleteLevel->WasAbuseChange());
    EXPECT_TRUE(user().isLocalBan);
}

TEST_F(RecordTable, IdsContinueAfterDeleteAll) {
    auto& t = *UserDBManager::userHelpLevel;
    t.AddHelp(7);
    t.AddHelp(3);
    t.UpdateMaxId();
    t.DeleteAll();
    EXPECT_EQ(t.Count(), 0);
    EXPECT_EQ(t.MakeNewObject<UserHelpLevelRecord>().id, 8);
    EXPECT_THROW(t.MakeNewObject<UserHelpLevelRecord>(8), DBError);
}

TEST_F(RecordTable, DateTimeIsSecondsFromYearOne) {
    user().showRateUsDateTime = DateTime::FromParts(2000, 1, 1);
    user().Save();
    EXPECT_EQ(RawDb(dbFile()).Value("User", 1, "showRateUsDateTime"), "63082281600");
    DateTime now = DateTime::Now();
    user().lastDailyShowTime = now;
    user().Save();
    Restart();
    EXPECT_EQ(user().showRateUsDateTime, DateTime::FromParts(2000, 1, 1));
    EXPECT_EQ(user().lastDailyShowTime, now);
    auto before = UserDBManager::database->executedStatements;
    user().Save();  // the texts read back are the texts written: nothing to write
    EXPECT_EQ(UserDBManager::database->executedStatements - before, 2u);
}

TEST_F(RecordTable, ForeignRowsAreIgnoredAndKept) {
    RawDb(dbFile()).Exec("INSERT INTO User VALUES (1, 'legacyField', 'x')");
    Restart();
    user().keyCount = SafeInt(1);
    user().SaveAll();
    EXPECT_EQ(RawDb(dbFile()).Value("User", 1, "legacyField"), "x");
    EXPECT_FALSE(UserDBManager::user->WasAbuseChange());
}

// A stored value that does not read as its type is handled as an edited one: that field takes
// its first-run value (and the next save writes it back), the reason is logged with the table,
// record and field, and the rest of the progress loads.
TEST_F(RecordTable, UnreadableStoredValuesResetOnlyTheirField) {
    UserDBManager::userHelpLevel->AddHelp(2);
    user().keyCount = SafeInt(9);
    user().Save();
    struct Case {
        const char* edit;
        const char* logged;
    } cases[] = {
        {"UPDATE UserHelpLevel SET value = 'two' WHERE id = 2 AND field = 'count'",
         "UserHelpLevel: record 2, field 'count'"},
        {"UPDATE User SET value = '1e400' WHERE id = 1 AND field = 'lastLoadedLevel'",
         "User: record 1, field 'lastLoadedLevel'"},
        {"UPDATE User SET value = 'yesterday' WHERE id = 1 AND field = 'lastDailyShowTime'",
         "User: record 1, field 'lastDailyShowTime'"},
        {"UPDATE User SET value = 'nan' WHERE id = 1 AND field = 'showRateUsDateTime'",
         "User: record 1, field 'showRateUsDateTime'"},
        {"UPDATE User SET value = NULL WHERE id = 1 AND field = 'isRateGame'",
         "User: record 1, field 'isRateGame': the stored value is not text"},
        {"UPDATE User SET value = 3 WHERE id = 1 AND field = 'randomLevel'",
         "User: record 1, field 'randomLevel'"},
        {"UPDATE User SET id = 'one' WHERE id = 1 AND field = 'dailyRewardIndex'",
         "User: a row that cannot be read is skipped"},
    };
    for (const Case& c : cases) {
        RawDb(dbFile()).Exec(c.edit);
        Log::ClearHistory();
        ASSERT_TRUE(UserDBManager::InitForTests(dir.path)) << c.edit << UserDBManager::openError;
        EXPECT_TRUE(Log::Contains(c.logged)) << c.edit;
        EXPECT_EQ(user().keyCount.GetValue(), 9) << "the rest loads: " << c.edit;
        EXPECT_FALSE(user().isLocalBan) << c.edit;
        user().SaveAll();  // the reset field is stored again
    }
    Restart();
    EXPECT_EQ(UserDBManager::userHelpLevel->GetHelp(2), 0);
    EXPECT_EQ(RawDb(dbFile()).Value("UserHelpLevel", 2, "count"), "two") << "not saved yet";
    // Every field was written back by SaveAll; only the row whose id is not a number remains.
    ASSERT_EQ(UserDBManager::user->unreadableFields.size(), 1u);
    EXPECT_EQ(UserDBManager::user->unreadableFields[0], "User.?");
}

// A statement that fails in the middle of a save (here a trigger stands in for a full disk)
// leaves nothing of that save in the file, and the next save writes every changed field.
TEST_F(RecordTable, FailedSaveRollsBackAndLaterSavesWork) {
    RawDb(dbFile()).Exec(
        "CREATE TRIGGER no_keys BEFORE UPDATE ON User WHEN NEW.field = 'keyCount' "
        "BEGIN SELECT RAISE(ABORT, 'disk says no'); END;");
    Restart();
    user().isMusic = false;  // written before keyCount
    user().keyCount = SafeInt(42);
    user().Save();  // the game goes on: the record waits for the next save
    EXPECT_TRUE(SaveStatus::Failing());
    EXPECT_EQ(SaveStatus::WaitingCount(), 1u);
    EXPECT_EQ(UserDBManager::database->TransactionDepth(), 0);
    {
        RawDb raw(dbFile());
        EXPECT_EQ(raw.Value("User", 1, "isMusic"), "True");
        EXPECT_EQ(raw.Value("User", 1, "keyCount"), "2");
        raw.Exec("DROP TRIGGER no_keys");
    }
    user().Save();
    EXPECT_FALSE(SaveStatus::Failing());
    Restart();
    EXPECT_FALSE(user().isMusic);
    EXPECT_EQ(user().keyCount.GetValue(), 42);
    EXPECT_FALSE(user().isLocalBan);
}

}  // namespace
}  // namespace pp
