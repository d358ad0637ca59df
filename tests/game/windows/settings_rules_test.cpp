// Rules of the settings window that need no screen: the contact link, the relaxed acceptance
// score, importing a backup all or nothing, and the link opener's honesty.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "engine/engine_types.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/boot/application_settings.h"
#include "game/boot/game_settings.h"
#include "game/db/sqlite_db2.h"
#include "game/db/user_complete_level_table.h"
#include "game/db/user_db_manager.h"
#include "game/db/user_table.h"
#include "game/windows/progress_backup.h"
#include "game/windows/settings_window.h"
#include "platform/device_info.h"
#include "platform/platform.h"
#include "platform/url_opener.h"
#include "support/recording_url_opener.h"
#include "support/temp_data_dir.h"

namespace pp {
namespace {

// Expects the subject to be the configured text followed by the app version in square brackets and
// the device identifier. The brackets appear as %5B and %5D.
TEST(SettingsContactLink, TrimsTheAddressAndEscapesSubjectAndBody) {
    World w;
    TempDataDir dir;
    Platform::SetDataDir(dir.path);
    GameSettings& s = GameSettings::Instance();
    const GameSettings saved = s;
    s.emailAddress = "  help@example.org \t";
    s.emailSubject = "Pencil Puzzle";
    s.emailBody = "Hi there+more";
    const std::string link = SettingsWindow::ContactLink();
    // The shared settings are put back as soon as the link is built, before anything is checked,
    // so later tests see the old values.
    s = saved;
    const std::string subject =
        "Pencil%20Puzzle%20%5Bv." +
        SettingsWindow::MyEscapeURL(ApplicationSettings::Instance().appVersion) +
        "%5D%20device%20" + DeviceInfo::UniqueIdentifier();
    // The plus in the body becomes %2B, which keeps it distinct from an escaped space.
    EXPECT_EQ(link, "mailto:help@example.org?subject=" + subject + " & body=Hi%20there%2Bmore");
    EXPECT_EQ(SettingsWindow::MyEscapeURL("ä b"), "%C3%A4%20b") << "UTF-8 bytes, space as %20";
}

// The rows in turn: a step of 0.05 lowers 0.7 to 0.65; a step of 0.5 is cut to 0.05 and also gives
// 0.65; a floor of 0.68 stops the fall at 0.68; a step of -1 counts as none and leaves 0.7, so
// relaxing cannot raise the score.
TEST(RelaxedDrawing, LowersTheScoreByABoundedStep) {
    // A local object rather than the shared instance, so there is nothing to restore.
    GameSettings s;
    s.scoreToAccept = 0.7f;
    struct Case {
        float step, floor, relaxed;
    } cases[] = {
        {0.05f, 0.5f, 0.65f}, {0.5f, 0.3f, 0.65f}, {0.05f, 0.68f, 0.68f}, {-1, 0.5f, 0.7f}};
    for (const Case& c : cases) {
        s.relaxedScoreStep = c.step;
        s.relaxedScoreFloor = c.floor;
        EXPECT_FLOAT_EQ(s.AcceptanceScore(true), c.relaxed) << c.step << " " << c.floor;
        // Without relaxing, neither the step nor the floor has an effect.
        EXPECT_FLOAT_EQ(s.AcceptanceScore(false), 0.7f);
    }
}

class BackupImport : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // database that did not open.
        ASSERT_TRUE(UserDBManager::InitForTests(dir.path)) << UserDBManager::openError;
    }
    World w;
    TempDataDir dir;
};

TEST_F(BackupImport, ARoundTripBringsKeysAndLevelsBackAndBadTextChangesNothing) {
    UserRecord& p = UserDBManager::user->Current();
    p.keyCount = SafeInt(17);
    p.Save();
    UserDBManager::userCompleteLevel->SetCompleteLevel(3, 12, "");
    const std::string backup = UserDBManager::ExportToJSON().dump();

    // Moves the player away from the backup, so a successful import has to undo both changes. The
    // export taken afterwards is the yardstick for every refused import.
    UserDBManager::user->AddKey(5);
    UserDBManager::userCompleteLevel->SetCompleteLevel(4, 9, "");
    const std::string changed = UserDBManager::ExportToJSON().dump();
    // The texts fail at three depths. The parser stage refuses empty or cut-off text, 1e400, which
    // is beyond the range of a double, and 1000 nested arrays, which the JSON grammar itself would
    // allow. Next come valid documents that are not a backup: an array, and an object without a
    // User table. Last are backups with bad values; in the final row the User record is fine and
    // only the level record is bad, so applying tables one by one would show up as a change.
    struct Bad {
        std::string text;
        BackupProblem problem;
    } bads[] = {
        {"", BackupProblem::NotJson},
        {"{\"User\": [", BackupProblem::NotJson},
        {"{\"User\": [{\"id\": 1, \"keyCount\": 1e400}]}", BackupProblem::NotJson},
        {std::string(1000, '[') + std::string(1000, ']'), BackupProblem::NotJson},
        {"[1, 2]", BackupProblem::NotBackup},
        {"{\"UserHelpLevel\": []}", BackupProblem::NotBackup},
        {"{\"User\": [{\"id\": 1, \"keyCount\": \"many\"}]}", BackupProblem::BadValues},
        {"{\"User\": [{\"id\": 1}], \"UserCompleteLevel\": [{\"id\": 0}]}",
         BackupProblem::BadValues},
    };
    for (const Bad& bad : bads) {
        std::string detail;
        EXPECT_EQ(ProgressBackup::ImportBackupText(bad.text, detail), bad.problem) << bad.text;
        EXPECT_FALSE(detail.empty()) << bad.text;
        EXPECT_EQ(UserDBManager::ExportToJSON().dump(), changed)
            << "nothing changed by " << bad.text;
    }
    // A disk that refuses the import is told as such, and changes nothing either.
    SQLiteDB2::injectedWriteFault = SQLITE_FULL;
    std::string full;
    // The backup text itself is good, so only the injected fault can make this import fail.
    EXPECT_EQ(ProgressBackup::ImportBackupText(backup, full), BackupProblem::NoSpace) << full;
    // The fault is static and would make the real import below fail too, so it is cleared first.
    SQLiteDB2::injectedWriteFault = 0;
    EXPECT_EQ(UserDBManager::ExportToJSON().dump(), changed);

    std::string error;
    ASSERT_EQ(ProgressBackup::ImportBackupText(backup, error), BackupProblem::None) << error;
    EXPECT_EQ(UserDBManager::user->Current().keyCount.GetValue(), 17);
    // Level 4, completed after the export, is gone: an import replaces the records instead of
    // merging them.
    EXPECT_EQ(UserDBManager::userCompleteLevel->GetObjectIds(), std::vector<int>{3});
}

// Date and time have a fixed number of digits, with 21:05:09 written as 210509, so the order of
// the names is the order in time. The listing must pass over user.db and also progress-notes.txt,
// which shares the prefix but is no backup.
TEST(BackupFiles, AreNamedByDateAndListedNewestFirst) {
    TempDataDir dir;
    const DateTime t = DateTime::FromParts(2026, 12, 23, 21, 5, 9);
    EXPECT_EQ(ProgressBackup::FileNameFor(t), "progress-2026-12-23-210509.json");
    for (const char* name : {"progress-2026-01-02-000000.json", "progress-2026-12-23-210509.json",
                             "user.db", "progress-notes.txt"})
        std::ofstream(dir.path + "/" + name) << "{}";
    const auto files = ProgressBackup::ListBackups(dir.path);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], dir.path + "/progress-2026-12-23-210509.json");
}

// Reading a backup file refuses what cannot be one before it is parsed or imported, by kind;
// errors of the system read as the kind the player is told.
TEST(BackupFiles, AreRefusedByKindBeforeTheyAreImported) {
    TempDataDir dir;
    ordered_json doc;
    std::string detail;
    EXPECT_EQ(ProgressBackup::ReadBackupFile(dir.file("gone.json"), doc, detail),
              BackupProblem::Missing);
    // The path exists and ends in .json, but a folder cannot be read as a file, so the answer is
    // Unreadable rather than Missing.
    std::filesystem::create_directories(dir.file("folder.json"));
    EXPECT_EQ(ProgressBackup::ReadBackupFile(dir.file("folder.json"), doc, detail),
              BackupProblem::Unreadable);
    // A sparse file: large on paper, nothing read.
    std::ofstream(dir.file("huge.json")) << "{";
    // 200 << 20 is 200 * 1048576 = 209715200 bytes, the figure the detail text must carry. The
    // temporary stream above is closed at the end of its statement, so its write cannot come after
    // the resize.
    std::filesystem::resize_file(dir.file("huge.json"), 200u << 20);
    EXPECT_EQ(ProgressBackup::ReadBackupFile(dir.file("huge.json"), doc, detail),
              BackupProblem::TooLarge);
    EXPECT_NE(detail.find("209715200 bytes"), std::string::npos) << detail;
    std::ofstream(dir.file("good.json")) << R"({"User": [{"id": 1, "keyCount": 4}]})";
    EXPECT_EQ(ProgressBackup::ReadBackupFile(dir.file("good.json"), doc, detail),
              BackupProblem::None)
        << detail;
    // The parsed document is handed back through the argument; no database is opened in this test,
    // so reading works on the file alone.
    EXPECT_EQ(doc["User"][0]["keyCount"], 4);

    // A full disk gives the same kind here as SQLITE_FULL does during an import, and a read-only
    // file system counts as missing permission.
    EXPECT_EQ(BackupProblems::FromErrno(ENOSPC), BackupProblem::NoSpace);
    EXPECT_EQ(BackupProblems::FromErrno(EROFS), BackupProblem::NoPermission);
    EXPECT_EQ(BackupProblems::FromErrno(EIO), BackupProblem::DiskError);
}

TEST(LinkOpener, SaysWhenNothingCanOpenALinkAndRecordsEveryRequest) {
    UrlOpener::ClearRequests();
    std::string error;
    // Tests run without a display (SDL's dummy driver or none at all).
    EXPECT_FALSE(UrlOpener::Open("https://example.org/privacy", &error));
    EXPECT_FALSE(error.empty());
    {
        // Inside this block the scope stands in for the real opener, so opening succeeds without a
        // display. Starting it also empties the request list, which drops the failed request
        // above.
        RecordingUrlOpenerScope recording;
        EXPECT_TRUE(UrlOpener::Open("market://details?id=x"));
        EXPECT_EQ(recording.opened(), std::vector<std::string>{"market://details?id=x"});
    }
    // Read after the scope has ended: the request made inside it is still listed, and it is marked
    // as opened.
    const auto& requests = UrlOpener::Requests();
    ASSERT_EQ(requests.size(), 1u) << "cleared by the recording scope";
    EXPECT_TRUE(requests[0].opened);
}

}  // namespace
}  // namespace pp
