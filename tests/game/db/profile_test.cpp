/*
 * Takes the player's data through export to JSON and back through import. An import succeeds as a
 * whole or not at all: a bad document or a failing write throws DBError and leaves memory and file
 * as they were. A table named in the document is replaced, one left out keeps its records, and
 * this device's id and its tamper mark survive. Several tests finish with Restart, which opens the
 * same folder again, to compare the stored state with the one in memory.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/world.h"
#include "game/db/db_error.h"
#include "game/db/raw_db.h"
#include "game/db/user_db_manager.h"
#include "game/game_types.h"
#include "platform/device_info.h"
#include "support/temp_data_dir.h"

namespace pp {
namespace {

class Profile : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        Log::SetEcho(false);
        ASSERT_TRUE(UserDBManager::InitForTests(dir.path)) << UserDBManager::openError;
    }
    void Restart() {
        ASSERT_TRUE(UserDBManager::InitForTests(dir.path)) << UserDBManager::openError;
    }
    // Looked up on each call, so a check after Restart or an import reads the current record.
    UserRecord& user() { return UserDBManager::user->Current(); }

    World world;
    TempDataDir dir;
};

TEST_F(Profile, ExportAfterFirstStart) {
    ordered_json doc = UserDBManager::ExportToJSON();
    std::vector<std::string> tables;
    for (auto& [k, v] : doc.items()) tables.push_back(k);
    // ordered_json keeps insertion order, so this compares the order of the tables as well as
    // their names.
    EXPECT_EQ(tables, (std::vector<std::string>{"UserDevice", "User", "UserCompleteLevel",
                                                "UserHelpLevel"}));
    ASSERT_EQ(doc["User"].size(), 1u);
    const ordered_json& u = doc["User"][0];
    EXPECT_EQ(u["id"], 1);
    EXPECT_FALSE(u.contains("pencilSkins"));  // never set
    std::vector<std::string> members;
    for (auto& [k, v] : u.items()) members.push_back(k);
    // Pins the whole member list and its order, with id last, so a field that is added, renamed or
    // moved has to be matched here.
    EXPECT_EQ(members, (std::vector<std::string>{"firstInitDone",
                                                 "firstInitVersion",
                                                 "tableCreateTime",
                                                 "flag1",
                                                 "flag2",
                                                 "hintCount",
                                                 "isMusic",
                                                 "isSound",
                                                 "isVibration",
                                                 "language",
                                                 "isTutorialComplete",
                                                 "isShowRateDialog",
                                                 "showRateUsDateTime",
                                                 "isRateGame",
                                                 "levelCompleteCount",
                                                 "lastLoadedLevel",
                                                 "keyCount",
                                                 "dailyRewardIndex",
                                                 "lastDailyShowTime",
                                                 "applicationQuitOnLevel",
                                                 "randomLevel",
                                                 "equipedPencilId",
                                                 "relaxedDrawing",
                                                 "id"}));
    // Flags and numbers leave as real JSON types, which import insists on: it refuses isMusic
    // given as 1.
    EXPECT_TRUE(u["isMusic"].is_boolean());
    EXPECT_TRUE(u["keyCount"].is_number_integer());
    EXPECT_EQ(doc["UserDevice"][0]["deviceId"], DeviceInfo::UniqueIdentifier());
}

TEST_F(Profile, ImportFromAnotherDeviceKeepsThisDevice) {
    ordered_json doc = UserDBManager::ExportToJSON();
    doc["UserDevice"][0]["deviceId"] = "another-device-000";
    doc["User"][0]["keyCount"] = 31;
    doc["User"][0]["isMusic"] = false;
    doc["UserCompleteLevel"] = ordered_json::array({{{"time", 4.5}, {"error", ""}, {"id", 3}}});
    doc.erase("UserHelpLevel");
    // Added after the export, so the document knows nothing of this record.
    UserDBManager::userHelpLevel->AddHelp(6);

    UserDBManager::ImportFromJSON(doc);
    EXPECT_EQ(user().keyCount.GetValue(), 31);
    EXPECT_EQ(UserDBManager::userHelpLevel->GetHelp(6), 1);  // no member: left as it was
    Restart();
    EXPECT_EQ(UserDBManager::userDevice->Current().deviceId, DeviceInfo::UniqueIdentifier());
    EXPECT_EQ(user().keyCount.GetValue(), 31);
    EXPECT_FALSE(user().isMusic);
    EXPECT_FLOAT_EQ(UserDBManager::userCompleteLevel->GetLevelCompleteTime(3), 4.5f);
    EXPECT_FALSE(user().isLocalBan);
    // The imported values must load again without being taken for tampering.
    for (WriteableDBTable2* t : UserDBManager::initedTables)
        EXPECT_FALSE(t->WasAbuseChange()) << t->TableName();
}

TEST_F(Profile, ElementsWithoutIdAreSkippedAndIdsMoveOn) {
    auto& t = *UserDBManager::userHelpLevel;
    // Id 5 is here to disappear: one record is left after the import, so the table is replaced and
    // not merged.
    t.MakeNewObject<UserHelpLevelRecord>(5).Save();
    t.UpdateMaxId();
    ordered_json doc = {
        {"UserHelpLevel", ordered_json::array({{{"count", 2}}, {{"count", 1}, {"id", 12}}})}};
    UserDBManager::ImportFromJSON(doc);
    EXPECT_EQ(t.Count(), 1);
    EXPECT_EQ(t.GetHelp(12), 1);
    // New ids go on from the highest imported one, 12 + 1 = 13.
    EXPECT_EQ(t.MakeNewObject<UserHelpLevelRecord>().id, 13);
}

TEST_F(Profile, MalformedDocumentsChangeNothing) {
    user().keyCount = SafeInt(7);
    // Saved so that the Restart at the end can find the 7 on disk.
    user().Save();
    UserDBManager::userHelpLevel->AddHelp(2);
    // The address is kept because a failed import must not even swap the record for an equal copy.
    UserRecord* before = &user();
    // The message must contain where, a path of table, zero-based element and member. A number
    // does not pass for a flag, 1.5 for a count or a single object for the array of records. Of
    // two elements with id 4, the second is the one named.
    struct Case {
        ordered_json doc;
        const char* where;
    } cases[] = {
        {{{"User", ordered_json::array({{{"keyCount", "many"}, {"id", 1}}})}}, "User[0].keyCount"},
        {{{"User", ordered_json::array({{{"isMusic", 1}, {"id", 1}}})}}, "User[0].isMusic"},
        {{{"UserHelpLevel", ordered_json::array({{{"id", 1}}, 7})}}, "UserHelpLevel[1]"},
        {{{"UserHelpLevel", ordered_json::array({{{"id", "x"}}})}}, "UserHelpLevel[0].id"},
        {{{"UserHelpLevel", {{"id", 1}}}}, "UserHelpLevel"},
        {{{"UserCompleteLevel", ordered_json::array({{{"id", 4}}, {{"id", 4}}})}},
         "UserCompleteLevel[1].id"},
        // The first table is valid; the later error must undo it too.
        {{{"User", ordered_json::array({{{"keyCount", 99}, {"id", 1}}})},
          {"UserHelpLevel", ordered_json::array({{{"count", 1.5}, {"id", 3}}})}},
         "UserHelpLevel[0].count"},
    };
    for (const Case& c : cases) {
        try {
            UserDBManager::ImportFromJSON(c.doc);
            ADD_FAILURE() << "imported " << c.doc.dump();
        } catch (const DBError& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
        }
        EXPECT_EQ(&user(), before);
        EXPECT_EQ(user().keyCount.GetValue(), 7);
        EXPECT_EQ(UserDBManager::userHelpLevel->GetHelp(2), 1);
    }
    Restart();
    EXPECT_EQ(user().keyCount.GetValue(), 7);
    EXPECT_EQ(UserDBManager::userHelpLevel->GetHelp(2), 1);
}

TEST_F(Profile, FailureWhileWritingRollsEverythingBack) {
    UserDBManager::userHelpLevel->AddHelp(2);
    // The document is well-formed, so the failure comes from SQLite during the writing, when the
    // trigger refuses id 9. ABORT undoes just that statement and leaves the transaction open, so
    // the import has to roll back the rest itself.
    RawDb(dir.file("user.db"))
        .Exec(
            "CREATE TRIGGER no_nine BEFORE INSERT ON UserHelpLevel WHEN NEW.id = 9 "
            "BEGIN SELECT RAISE(ABORT, 'disk says no'); END;");
    Restart();
    ordered_json doc = {{"User", ordered_json::array({{{"keyCount", 50}, {"id", 1}}})},
                        {"UserHelpLevel", ordered_json::array({{{"count", 1}, {"id", 8}},
                                                               {{"count", 1}, {"id", 9}}})}};
    EXPECT_THROW(UserDBManager::ImportFromJSON(doc), DBError);
    // Later saves would fall into a transaction left open here and be lost if it never committed.
    EXPECT_EQ(UserDBManager::database->TransactionDepth(), 0);
    // 2 is the starting key count, so the 50 has gone from memory. Id 8 passes the trigger and
    // must still vanish with the rest; the checks after Restart ask the same of the file.
    EXPECT_EQ(user().keyCount.GetValue(), 2);
    EXPECT_EQ(UserDBManager::userHelpLevel->GetHelp(2), 1);
    EXPECT_EQ(UserDBManager::userHelpLevel->GetHelp(8), 0);
    Restart();
    EXPECT_EQ(user().keyCount.GetValue(), 2);
    EXPECT_EQ(UserDBManager::userHelpLevel->GetHelp(2), 1);
    EXPECT_FALSE(user().isLocalBan);
}

// A profile that says the player is clean does not lift the mark of tampering.
TEST_F(Profile, ImportKeepsTheTamperFlag) {
    // Set by hand in place of real tampering, and saved so that the mark is on disk before the
    // import.
    user().isLocalBan = true;
    user().Save();
    ordered_json doc = UserDBManager::ExportToJSON();
    doc["User"][0]["flag1"] = false;
    doc["User"][0]["keyCount"] = 77;
    UserDBManager::ImportFromJSON(doc);
    Restart();
    // The new key count shows that the import went through and only the mark was held back.
    EXPECT_EQ(user().keyCount.GetValue(), 77);
    EXPECT_TRUE(user().isLocalBan);
}

TEST_F(Profile, UploadBodyAndServerProfile) {
    user().language = "it's";
    user().Save();
    EXPECT_NE(
        UserDBManager::UploadBody(UserDBManager::ExportToJSON()).find("\"language\":\"it\"s\""),
        std::string::npos);
    // ApplyUserProfile takes the document from the profile member of jsonClass. It has the layout
    // of an import document, here with the User table alone.
    UserDBManager::jsonClass = {
        {"profile", {{"User", ordered_json::array({{{"keyCount", 12}, {"id", 1}}})}}}};
    UserDBManager::ApplyUserProfile();
    EXPECT_EQ(user().keyCount.GetValue(), 12);
}

}  // namespace
}  // namespace pp
