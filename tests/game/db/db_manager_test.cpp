/*
 * Runs the sequence that reads a version from the packaged files, picks the game database of that
 * version and copies it to the cache folder; the last test checks the hash helpers. The fixture
 * points DBManager's static paths at a temporary folder, and RunLocate drives the sequence frame
 * by frame through the World. Failures to locate the database show up as log entries and an empty
 * path.
 */
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/db/db_manager.h"
#include "support/temp_data_dir.h"

namespace pp {
namespace {

// A sequence is started on a component, and this empty one exists to carry it.
class Host : public Behaviour {};

class GameDb : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearHistory();
        std::filesystem::create_directories(dir.file("packaged"));
        DBManager::streamingAssetsPath = dir.file("packaged");
        DBManager::temporaryCachePath = dir.file("cache");
        host = GameObject::Create("Loader")->AddComponent<Host>();
    }
    // Binary mode and the string's own length let zero bytes and newlines through unchanged.
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir.file("packaged/" + name), std::ios::binary) << bytes;
    }
    void RunLocate() {
        // The wait ends after 500 frames with 2 ms of sleep each, so a stuck sequence fails the
        // test after a second or so instead of hanging it.
        SequenceHandle h = host->StartSequence(DBManager::GetGameDbFilename());
        // The files are read on a worker: give it real time between frames.
        for (int i = 0; i < 500 && h.IsRunning(); ++i) {
            world.StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_FALSE(h.IsRunning());
    }
    World world;
    TempDataDir dir;
    Host* host = nullptr;
};

TEST_F(GameDb, VersionFileNamesTheDatabase) {
    // The newline after 3 must not end up in the file name.
    Write("db_ver", "3\n");
    // The length is given because the literal holds a zero byte, where a conversion without it
    // would stop.
    Write("game_3.db", std::string("db\0bytes", 8));
    RunLocate();
    EXPECT_EQ(DBManager::gameDbPath(), dir.file("cache/game_3.db"));
    std::ifstream in(DBManager::gameDbPath(), std::ios::binary);
    std::string copied((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(copied, std::string("db\0bytes", 8));
}

TEST_F(GameDb, MissingOrEmptyFilesAreLogged) {
    // Each run gets one step further: no version file, then a blank one, then a version whose
    // database is absent.
    RunLocate();
    EXPECT_TRUE(Log::Contains("DB: not found game db version: "));
    Write("db_ver", " \n");
    RunLocate();
    EXPECT_TRUE(Log::Contains("DB: game db version is empty"));
    Write("db_ver", "7");
    RunLocate();
    EXPECT_TRUE(Log::Contains("DB: not found game db: "));
    EXPECT_EQ(DBManager::gameDbPath(), "");
}

TEST_F(GameDb, HashesAreStandardSha1) {
    std::string abc = "abc";
    EXPECT_EQ(DBManager::GetHash(std::vector<std::uint8_t>(abc.begin(), abc.end())),
              "a9993e364706816aba3e25717850c26c9cd0d89d");
    Write("f.bin", "abc");
    EXPECT_EQ(DBManager::CalculateHash(dir.file("packaged/f.bin")),
              "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(DBManager::GetHash({}), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    // Empty input has a digest of its own, so a missing file must throw rather than pass for an
    // empty one.
    EXPECT_THROW(DBManager::CalculateHash(dir.file("missing")), std::runtime_error);
}

}  // namespace
}  // namespace pp
