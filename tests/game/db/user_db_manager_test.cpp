#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/db/db_manager.h"
#include "game/db/raw_db.h"
#include "game/db/user_db_manager.h"
#include "game/game_types.h"
#include "platform/platform.h"
#include "support/temp_data_dir.h"

namespace pp {
namespace {

namespace fs = std::filesystem;

class LoaderHost : public Behaviour {};

class UserDBStartup : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        Log::SetEcho(false);
        Log::ClearHistory();
        Platform::SetDataDir(dir.path);
        host = GameObject::Create("Loader")->AddComponent<LoaderHost>();
    }
    std::string readFile(const std::string& f) {
        std::ifstream in(f, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    World world;
    TempDataDir dir;
    LoaderHost* host = nullptr;
};

TEST_F(UserDBStartup, NinthFrameSetsWasInited) {
    UserDBManager::Init(host);  // runs its first frame at once
    UserDBManager::Init(host);  // a second call starts nothing
    EXPECT_TRUE(fs::exists(dir.file("user.db")));
    ASSERT_TRUE(UserDBManager::userDevice);
    EXPECT_FALSE(UserDBManager::user);
    std::vector<float> progress{UserDBManager::loadingProgress};
    for (int frame = 2; frame <= 8; ++frame) {
        world.StepFrames(1);
        progress.push_back(UserDBManager::loadingProgress);
        EXPECT_FALSE(UserDBManager::WasInited()) << "frame " << frame;
    }
    world.StepFrames(1);
    EXPECT_TRUE(UserDBManager::WasInited());
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1, 1, 1, 1, 1}));
    EXPECT_EQ(UserDBManager::initedTables.size(), 4u);
    EXPECT_EQ(UserDBManager::initedTables[0]->TableName(), "UserDevice");
    EXPECT_FALSE(UserDBManager::user->Current().isLocalBan);
    EXPECT_TRUE(UserDBManager::openError.empty());
}

TEST_F(UserDBStartup, GameDatabaseHandsOverAfterOneFrame) {
    DBManager::Init(host);
    DBManager::Init(host);
    EXPECT_FALSE(DBManager::WasInited());
    EXPECT_FALSE(UserDBManager::userDevice);
    world.StepFrames(1);
    EXPECT_TRUE(DBManager::WasInited());
    EXPECT_TRUE(UserDBManager::userDevice);
    world.StepFrames(7);
    EXPECT_FALSE(UserDBManager::WasInited());
    world.StepFrames(1);
    EXPECT_TRUE(UserDBManager::WasInited());
    EXPECT_EQ(UserDBManager::initedTables.size(), 4u);
}

TEST_F(UserDBStartup, AfterShutdownSavesWriteNothing) {
    UserDBManager::Init(host);
    world.StepFrames(8);
    ASSERT_TRUE(UserDBManager::WasInited());
    UserDBManager::Shutdown();
    std::string before = readFile(dir.file("user.db"));
    EXPECT_FALSE(UserDBManager::database);
    UserDBManager::user->Current().isMusic = false;
    UserDBManager::user->Current().Save();
    UserDBManager::user->AddKey(3);
    EXPECT_EQ(readFile(dir.file("user.db")), before);
    EXPECT_TRUE(UserDBManager::WasInited());
}

// Saves commit to a write-ahead log beside the file; shutting down folds it back, so that a
// closed game leaves one file that holds everything (the file a player backs up).
TEST_F(UserDBStartup, ShutdownLeavesOneFileHoldingEverySave) {
    UserDBManager::Init(host);
    world.StepFrames(8);
    ASSERT_TRUE(UserDBManager::WasInited());
    {
        RawDb raw(dir.file("user.db"));
        EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
    }
    UserDBManager::user->AddKey(5);
    int keys = UserDBManager::user->Current().keyCount.GetValue();
    EXPECT_TRUE(fs::exists(dir.file("user.db-wal")));
    UserDBManager::Shutdown();
    EXPECT_FALSE(fs::exists(dir.file("user.db-wal")));
    EXPECT_FALSE(fs::exists(dir.file("user.db-shm")));
    // A copy of the file alone, as a backup would be, holds the last save.
    fs::create_directories(dir.file("backup"));
    fs::copy_file(dir.file("user.db"), dir.file("backup/user.db"));
    RawDb copy(dir.file("backup/user.db"));
    EXPECT_EQ(copy.Value("User", 1, "keyCount"), std::to_string(keys));
}

// Files that are not a usable database are reported with the reason and the path and left
// exactly as they are.
TEST_F(UserDBStartup, BadFilesAreReportedAndLeftAlone) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"garbage", std::string(5000, 'x'), "not a database"},
        {"empty", "", "empty"},
        {"truncated header", std::string("SQLite format 3\0", 16) + std::string(100, '\x01'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserDBManager::Reset();
        { std::ofstream(dir.file("user.db"), std::ios::binary | std::ios::trunc) << c.bytes; }
        UserDBManager::Init(host);
        world.StepFrames(12);
        EXPECT_FALSE(UserDBManager::WasInited());
        EXPECT_FALSE(UserDBManager::openError.empty());
        EXPECT_NE(UserDBManager::openError.find(c.reason), std::string::npos)
            << UserDBManager::openError;
        EXPECT_EQ(UserDBManager::databasePath, dir.file("user.db"));
        EXPECT_TRUE(Log::Contains("Error open user DB"));
        EXPECT_EQ(readFile(dir.file("user.db")), c.bytes);
        EXPECT_FALSE(fs::exists(dir.file("user.db-journal")));
        EXPECT_EQ(UserDBManager::openProblem, UserDBManager::OpenProblem::Damaged);
    }
}

// A database of another layout is refused before anything is written to it, and the player
// may start again with a new file while the old one is kept under a dated name.
TEST_F(UserDBStartup, AForeignFileIsNeverWrittenAndCanBeSetAside) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dir.file("user.db").c_str(), &db), SQLITE_OK);
        sqlite3_exec(
            db, "CREATE TABLE User (name TEXT, score INTEGER); INSERT INTO User VALUES ('a', 1);",
            nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const std::string before = readFile(dir.file("user.db"));
    UserDBManager::Init(host);
    world.StepFrames(12);
    EXPECT_FALSE(UserDBManager::WasInited());
    EXPECT_EQ(UserDBManager::openProblem, UserDBManager::OpenProblem::Foreign);
    EXPECT_NE(UserDBManager::openError.find("table User has the columns (name, score)"),
              std::string::npos)
        << UserDBManager::openError;
    EXPECT_EQ(readFile(dir.file("user.db")), before);
    EXPECT_FALSE(fs::exists(dir.file("user.db-wal")));

    ASSERT_TRUE(UserDBManager::StartFresh()) << UserDBManager::openError;
    world.StepFrames(12);
    EXPECT_TRUE(UserDBManager::WasInited()) << UserDBManager::openError;
    EXPECT_TRUE(UserDBManager::user);
    const std::string kept = UserDBManager::keptDatabasePath;
    EXPECT_NE(fs::path(kept).filename().string().find("user-20"), std::string::npos) << kept;
    EXPECT_EQ(fs::path(kept).parent_path(), fs::path(dir.path));
    EXPECT_EQ(readFile(kept), before);
}

TEST_F(UserDBStartup, FolderThatCannotHoldTheFile) {
    { std::ofstream(dir.file("not_a_folder")) << "x"; }
    Platform::SetDataDir(dir.file("not_a_folder") + "/inner");
    UserDBManager::Init(host);
    world.StepFrames(10);
    EXPECT_FALSE(UserDBManager::WasInited());
    EXPECT_FALSE(UserDBManager::openError.empty());
    EXPECT_EQ(UserDBManager::databasePath, dir.file("not_a_folder") + "/inner/user.db");
}

// A file where the data folder should be is told as such (not as a damaged database), and a
// "user.db" that is a link to a file not made yet gets the new database at the link's target.
TEST_F(UserDBStartup, TheDataFolderAsAFileAndALinkedDatabase) {
    { std::ofstream(dir.file("plain")) << "x"; }
    Platform::SetDataDir(dir.file("plain"));
    UserDBManager::Init(host);
    world.StepFrames(10);
    EXPECT_FALSE(UserDBManager::WasInited());
    EXPECT_NE(UserDBManager::openError.find("is a file"), std::string::npos)
        << UserDBManager::openError;
    EXPECT_EQ(UserDBManager::openProblem, UserDBManager::OpenProblem::NoPermission);

    UserDBManager::Reset();
    fs::create_directories(dir.file("game"));
    fs::create_directories(dir.file("elsewhere"));
    fs::create_symlink("../elsewhere/progress.db", dir.file("game/user.db"));
    Platform::SetDataDir(dir.file("game"));
    UserDBManager::Init(host);
    world.StepFrames(10);
    ASSERT_TRUE(UserDBManager::WasInited()) << UserDBManager::openError;
    UserDBManager::Shutdown();
    EXPECT_TRUE(fs::is_symlink(dir.file("game/user.db"))) << "the link is kept";
    EXPECT_GT(fs::file_size(dir.file("elsewhere/progress.db")), 0u);
}

// A "user.db" that is not a regular file (here a link to a pipe) is never opened, and a fresh
// start moves the link aside, never the thing it points at.
TEST_F(UserDBStartup, ALinkToSomethingElseIsRefusedAndOnlyTheLinkMovesAside) {
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    fs::create_symlink(dir.file("pipe"), dir.file("user.db"));
    UserDBManager::Init(host);
    world.StepFrames(10);
    EXPECT_FALSE(UserDBManager::WasInited());
    EXPECT_NE(UserDBManager::openError.find("not a regular file"), std::string::npos)
        << UserDBManager::openError;
    EXPECT_FALSE(fs::exists(dir.file("pipe-journal")));

    ASSERT_TRUE(UserDBManager::StartFresh()) << UserDBManager::openError;
    world.StepFrames(12);
    ASSERT_TRUE(UserDBManager::WasInited()) << UserDBManager::openError;
    EXPECT_TRUE(fs::is_fifo(dir.file("pipe")));
    EXPECT_TRUE(fs::is_regular_file(dir.file("user.db")));
    int keptLinks = 0;
    for (const auto& e : fs::directory_iterator(dir.path))
        keptLinks += e.is_symlink() && e.path().filename().string().starts_with("user-");
    EXPECT_EQ(keptLinks, 1);
}

TEST(OpenProblems, FollowTheDatabaseLayersCode) {
    struct Case {
        int code;
        UserDBManager::OpenProblem problem;
    } cases[] = {
        {0, UserDBManager::OpenProblem::Damaged},
        {SQLITE_NOTADB, UserDBManager::OpenProblem::Damaged},
        {SQLITE_CORRUPT, UserDBManager::OpenProblem::Damaged},
        {SQLITE_FULL, UserDBManager::OpenProblem::NoSpace},
        {SQLITE_CANTOPEN, UserDBManager::OpenProblem::NoPermission},
        {SQLITE_IOERR_READ, UserDBManager::OpenProblem::DiskError},
        {SQLITE_IOERR_SHORT_READ, UserDBManager::OpenProblem::DiskError},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserDBManager::ClassifyOpenError(DBError("x", c.code)), c.problem) << c.code;
    EXPECT_EQ(UserDBManager::ClassifyOpenError(ForeignDatabaseError("x")),
              UserDBManager::OpenProblem::Foreign);
}

TEST_F(UserDBStartup, ReadOnlyFolder) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    ASSERT_TRUE(UserDBManager::InitForTests(dir.path));
    UserDBManager::Reset();
    Platform::SetDataDir(dir.path);
    std::string before = readFile(dir.file("user.db"));
    fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
    UserDBManager::Init(host);
    world.StepFrames(10);
    fs::permissions(dir.path, fs::perms::owner_all);
    EXPECT_FALSE(UserDBManager::WasInited());
    EXPECT_FALSE(UserDBManager::openError.empty());
    EXPECT_EQ(readFile(dir.file("user.db")), before);
}

// The write probe at start-up needs the journal beside the file (the write-ahead log, or the
// rollback journal where no log can be used): an existing database in a folder where the
// journal cannot be created is refused before any table is built. Standing in for a read-only
// folder (root may write anywhere), folders named like the journals block them.
TEST_F(UserDBStartup, DatabaseThatCannotWriteItsJournal) {
    ASSERT_TRUE(UserDBManager::InitForTests(dir.path));
    UserDBManager::Reset();
    Platform::SetDataDir(dir.path);
    std::string before = readFile(dir.file("user.db"));
    fs::create_directories(dir.file("user.db-journal"));
    fs::create_directories(dir.file("user.db-wal"));
    UserDBManager::Init(host);
    world.StepFrames(10);
    EXPECT_FALSE(UserDBManager::WasInited());
    EXPECT_FALSE(UserDBManager::openError.empty());
    EXPECT_FALSE(UserDBManager::userDevice);
    EXPECT_EQ(readFile(dir.file("user.db")), before);
}

}  // namespace
}  // namespace pp
