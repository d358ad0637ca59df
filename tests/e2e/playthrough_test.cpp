// End-to-end: the game executable plays scripted sessions headless against its own player
// data folder; a second process must find the progress the first one left.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/temp_data_dir.h"

namespace pp {
namespace {

using nlohmann::json;

// Runs the game's executable as a child process on JSON scripts and judges it from outside, by its
// exit code, its log and the files it leaves behind. A test lists its steps, play writes them to a
// script and starts the game through the shell, and dump parses the state files the steps asked
// for. Sessions of one test share a player data folder, which is how a second run can be checked
// against the progress of the first. The stop-signal test starts the game itself because it needs
// the process id, and the icon test at the end works without the fixture.
class Playthrough : public ::testing::Test {
  protected:
    // Holds the scripts, logs, dumps and pictures, with the player's own data in its data
    // subfolder. gtest builds a new fixture object for each test, so the folder is shared by the
    // sessions of one test and not between tests.
    TempDataDir dir;

    // Runs one session of the game with `steps`; returns its exit code.
    int play(const std::string& name, const json& steps, std::string* output = nullptr) {
        return playText(name, steps.dump(2), output);
    }
    // Takes the script as raw text, so a test can also pass something that is not valid JSON. The
    // log replaces what output held before, so checks on one session's log must come before the
    // next call with the same string.
    int playText(const std::string& name, const std::string& text, std::string* output) {
        std::string script = dir.file(name + ".json");
        // The temporary stream is closed at the end of this statement, so the script is completely
        // on disk before the game starts.
        std::ofstream(script) << text;
        std::string log = dir.file(name + ".log");
        // PP_LOG_QUIET is removed from the child's environment, so the log that tests search does
        // not depend on how the tests were started. Both output streams go to one file, and the
        // quotes keep a folder name with spaces in one piece.
        std::string cmd = "env -u PP_LOG_QUIET " + std::string(PP_BINARY_DIR) +
                          "/pencilpuzzle --headless --data-dir '" + dir.path + "/data' --play '" +
                          script + "' > '" + log + "' 2>&1";
        int status = std::system(cmd.c_str());
        if (output) *output = read(log);
        // system returns a wait status, not an exit code: an exit with 2 arrives as 512 and is
        // unpacked here. A crash cannot pass for an expected 0 or 2, since it gives -1, or 128
        // plus the signal number if the shell reports it, such as 139 for signal 11.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A file that cannot be opened reads as an empty string. In dump that makes the parser throw,
    // so a dump the game did not write fails the test.
    std::string read(const std::string& file) {
        std::ifstream in(file);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    json dump(const std::string& name) { return json::parse(read(dir.file(name))); }
    std::string out(const std::string& name) { return dir.file(name); }
    static bool has(const json& list, const std::string& value) {
        for (auto& v : list)
            if (v == value) return true;
        return false;
    }
};

// Two levels are won and the third is only opened, so the second session has to start on level 3
// with 2 completions.
TEST_F(Playthrough, FirstLevelsAreWonAndProgressSurvivesARestart) {
    std::string log;
    json first = json::array({
        {{"seconds", 1.5}},
        {{"dump", out("start.json")}},
        {{"screenshot", out("start.png")}},
        {{"solve", true}},
        {{"seconds", 4}},
        {{"dump", out("won.json")}},
        {{"screenshot", out("won.png")}},
        {{"tap", "GameWindow.buttonNextLevel"}},
        {{"seconds", 1}},
        {{"dump", out("second.json")}},
        {{"solve", true}},
        {{"seconds", 4}},
        {{"tap", "GameWindow.buttonNextLevel"}},
        {{"seconds", 1}},
        {{"dump", out("third.json")}},
        {{"quit", true}},
    });
    ASSERT_EQ(play("first", first, &log), 0) << log;

    json start = dump("start.json");
    EXPECT_EQ(start["window"], "GameWindow");
    EXPECT_EQ(start["levelIndex"], 1);
    EXPECT_EQ(start["gameState"], 1);
    EXPECT_EQ(start["captions"]["currentLevelText"], "1");
    EXPECT_FALSE(has(start["activeWidgets"], "whiteShroud")) << "the shroud has faded";
    EXPECT_EQ(start["audioDeviceOpens"], 1) << "the audio device is opened once, not reopened";
    // rfind with position 0 can match only at the very start, so this tests for a prefix: no
    // picture rasterised in that frame may come from the levels' folder.
    for (const auto& picture : start["picturesRasterisedInFrame"])
        EXPECT_EQ(picture.get<std::string>().rfind("Sprites/Levels/", 0), std::string::npos)
            << picture << ": the first level's pictures are made before the level is shown";
    EXPECT_FALSE(start["solutions"].empty());
    // Kept for the check after the restart: two wins and a new session must leave the key balance
    // as it was.
    int keys = start["keyCount"];

    json won = dump("won.json");
    EXPECT_EQ(won["gameState"], 2);
    EXPECT_EQ(won["completedLevels"].size(), 1u);
    EXPECT_TRUE(has(won["activeWidgets"], "completeWidget"));
    EXPECT_TRUE(has(won["activeWidgets"], "buttonNextLevel"));
    EXPECT_EQ(won["levelIndex"], 2) << "the next level is chosen during the sequence";
    EXPECT_TRUE(won["iqPopup"]) << "the first win reaches a new rank";

    json second = dump("second.json");
    EXPECT_EQ(second["levelIndex"], 2);
    EXPECT_EQ(second["gameState"], 1);
    EXPECT_EQ(second["captions"]["currentLevelText"], "2");
    EXPECT_FALSE(has(second["activeWidgets"], "completeWidget"));

    json third = dump("third.json");
    EXPECT_EQ(third["levelIndex"], 3);
    EXPECT_EQ(third["levelCompleteCount"], 2);
    EXPECT_TRUE(std::filesystem::exists(out("start.png")));

    json again =
        json::array({{{"seconds", 1.5}}, {{"dump", out("restart.json")}}, {{"quit", true}}});
    ASSERT_EQ(play("again", again, &log), 0) << log;
    json restart = dump("restart.json");
    EXPECT_EQ(restart["levelIndex"], 3) << "the game opens on the level it left";
    EXPECT_EQ(restart["levelCompleteCount"], 2);
    EXPECT_EQ(restart["completedLevels"], third["completedLevels"]);
    EXPECT_EQ(restart["keyCount"], keys);
    EXPECT_EQ(restart["captions"]["currentLevelText"], "3");

    json schedule = json::parse(read(dir.path + "/data/notifications.json"));
    const json& pending = schedule["notifications"];
    // Must stop the test on a wrong size, as the loop below indexes 12 entries and reading past
    // the end of a const array is undefined. Two sessions have run by now, so the exact 12 also
    // shows that the second did not add its own set to the first.
    ASSERT_EQ(pending.size(), 12u) << schedule.dump();
    for (int i = 0; i < 12; ++i) EXPECT_EQ(pending[i]["id"], i + 1);
}

// The disk fills up while the game runs: three levels are won in a row, each completion
// sequence ends with its next-level button, the player is told once why progress is not saved;
// when the disk recovers the next save writes everything, and a restart finds it.
TEST_F(Playthrough, UnderAFailingDiskThreeLevelsAreWonAndSavedOnceTheDiskRecovers) {
    std::string log;
    json win = json::array({{{"solve", true}}, {{"seconds", 4}}});
    json steps = json::array({{{"seconds", 1.5}}, {{"disk", "full"}}});
    for (int level = 1; level <= 3; ++level) {
        for (auto& s : win) steps.push_back(s);
        steps.push_back({{"dump", out("won" + std::to_string(level) + ".json")}});
        // The disk recovers only after the third dump, so won3 still shows the failing state, and
        // before the tap that moves on to level 4.
        if (level == 3) steps.push_back({{"disk", "ok"}});
        steps.push_back({{"tap", "GameWindow.buttonNextLevel"}});
        steps.push_back({{"seconds", 1}});
    }
    steps.push_back({{"dump", out("recovered.json")}});
    steps.push_back({{"seconds", 4}});
    steps.push_back({{"dump", out("later.json")}});
    steps.push_back({{"quit", true}});
    ASSERT_EQ(play("failing", steps, &log), 0) << log;

    for (int level = 1; level <= 3; ++level) {
        json won = dump("won" + std::to_string(level) + ".json");
        // A win already moves the position on: the dumps after levels 1, 2 and 3 hold the indices
        // 2, 3 and 4.
        EXPECT_EQ(won["levelIndex"], level + 1) << "the next position is chosen";
        EXPECT_EQ(won["levelCompleteCount"], level) << "the game goes on in memory";
        EXPECT_TRUE(has(won["activeWidgets"], "completeWidget")) << level;
        EXPECT_TRUE(won["save"]["failing"]);
        EXPECT_EQ(won["save"]["notice"], "save_failed_no_space");
        EXPECT_NE(won["save"]["noticeText"], "");
    }
    json recovered = dump("recovered.json");
    EXPECT_EQ(recovered["levelIndex"], 4);
    EXPECT_FALSE(recovered["save"]["failing"]);
    EXPECT_EQ(recovered["save"]["waiting"], 0);
    EXPECT_EQ(recovered["save"]["notice"], "save_recovered");
    EXPECT_EQ(dump("later.json")["save"]["notice"], "") << "the recovery notice goes away";
    // The first and last occurrence are the same when the message is logged no more than once.
    // That the player is told at all is covered by the notice checks above. This has to stand
    // before the next session, which overwrites the log.
    EXPECT_EQ(log.find("Player progress cannot be saved"),
              log.rfind("Player progress cannot be saved"))
        << "told once: " << log;

    json again =
        json::array({{{"seconds", 1.5}}, {{"dump", out("restart.json")}}, {{"quit", true}}});
    ASSERT_EQ(play("again", again, &log), 0) << log;
    json restart = dump("restart.json");
    // All three wins were made while saving failed, so finding them here shows that the recovered
    // save wrote the whole backlog and not just the latest change.
    EXPECT_EQ(restart["levelIndex"], 4);
    EXPECT_EQ(restart["levelCompleteCount"], 3);
    EXPECT_EQ(restart["completedLevels"].size(), 3u);
}

// A player who stays on the completion panel after the disk recovers saves nothing new, yet
// what waited reaches the file within a few seconds of game time and the notice says so once.
TEST_F(Playthrough, WaitingProgressIsSavedWhileThePlayerIdles) {
    std::string log;
    json steps = json::array({{{"seconds", 1.5}},
                              {{"disk", "full"}},
                              {{"solve", true}},
                              {{"seconds", 4}},
                              {{"dump", out("failing.json")}},
                              {{"seconds", 12}},
                              {{"dump", out("still.json")}},
                              {{"disk", "ok"}}});
    // The retry comes within one interval; the notice then says "saved again" for a while.
    for (int second = 1; second <= 6; ++second) {
        // The second in which the retry comes is not fixed, so the state is dumped once a second
        // for six seconds and the check below accepts the notice in any of these dumps.
        steps.push_back({{"seconds", 1}});
        steps.push_back({{"dump", out("idle" + std::to_string(second) + ".json")}});
    }
    steps.push_back({{"quit", true}});
    ASSERT_EQ(play("idle", steps, &log), 0) << log;
    json failing = dump("failing.json");
    ASSERT_TRUE(failing["save"]["failing"]);
    // Something must really be waiting here, or the 0 expected at the end would prove nothing.
    ASSERT_GT(failing["save"]["waiting"], 0);
    // Taken after 12 more seconds on the full disk, long enough for retries to have failed in
    // between.
    json still = dump("still.json");
    EXPECT_TRUE(still["save"]["failing"]) << "retries under a full disk keep failing";
    EXPECT_EQ(still["save"]["notice"], "save_failed_no_space");
    EXPECT_EQ(log.find("Player progress cannot be saved"),
              log.rfind("Player progress cannot be saved"))
        << "retries that fail for the same reason say nothing new: " << log;

    bool told = false;
    for (int second = 1; second <= 6; ++second)
        told = told || dump("idle" + std::to_string(second) + ".json")["save"]["notice"] ==
                           "save_recovered";
    EXPECT_TRUE(told) << "the notice says the progress is saved again";
    // The last of the six dumps: whichever second the retry came in, nothing may be waiting by
    // now.
    json idle = dump("idle6.json");
    EXPECT_EQ(idle["save"]["waiting"], 0);
    EXPECT_FALSE(idle["save"]["failing"]);
    EXPECT_TRUE(has(idle["activeWidgets"], "completeWidget")) << "the player did nothing";
    EXPECT_EQ(log.find("Player progress is saved again"),
              log.rfind("Player progress is saved again"));

    // And the file holds the win.
    ASSERT_EQ(
        play("again",
             json::array({{{"seconds", 1.5}}, {{"dump", out("restart.json")}}, {{"quit", true}}}),
             &log),
        0)
        << log;
    EXPECT_EQ(dump("restart.json")["levelCompleteCount"], 1);
}

// The connections made at start-up, seen from the shipped game: five wins in a fresh data
// folder write the 5_levels_completed milestone (database -> analytics) once to each
// provider's file, the fifth win's rating dialog and rank popup open one after the other, and
// quitting a level reports one "leave".
TEST_F(Playthrough, FiveWinsReachTheMilestoneAndQuittingLeavesOnce) {
    json steps = json::array({{{"seconds", 1.5}}});
    for (int level = 1; level <= 5; ++level) {
        steps.push_back({{"solve", true}});
        steps.push_back({{"seconds", 4}});
        // The fifth win gets no tap on the next-level button, so the game stays where the rating
        // dialog opens and five.json can show it.
        if (level < 5) steps.push_back({{"tap", "GameWindow.buttonNextLevel"}});
        steps.push_back({{"seconds", 1}});
    }
    steps.push_back({{"dump", out("five.json")}});
    // The fifth win reaches a rank too: its popup opens once the rating dialog is closed.
    steps.push_back({{"tap", "RateUsWidget.buttonExit"}});
    steps.push_back({{"frames", 3}});
    steps.push_back({{"dump", out("rated.json")}});
    steps.push_back({{"tap", "IQLevelPopup.buttonClose"}});
    steps.push_back({{"seconds", 2}});
    steps.push_back({{"dump", out("closed.json")}});
    steps.push_back({{"quit", true}});
    std::string log;
    ASSERT_EQ(play("five", steps, &log), 0) << log;
    const json five = dump("five.json");
    EXPECT_EQ(five["levelCompleteCount"], 5);
    EXPECT_TRUE(has(five["activeWidgets"], "rateUsWidget")) << five["activeWidgets"].dump();
    EXPECT_FALSE(five["iqPopup"]) << "the rank popup does not open over the rating dialog";
    const json rated = dump("rated.json");
    EXPECT_FALSE(has(rated["activeWidgets"], "rateUsWidget"));
    EXPECT_TRUE(rated["iqPopup"]) << "the rank popup follows the rating dialog";
    const json closed = dump("closed.json");
    EXPECT_FALSE(closed["iqPopup"]);
    EXPECT_TRUE(has(closed["activeWidgets"], "buttonNextLevel")) << closed["activeWidgets"].dump();

    // Reads a file with one JSON object per line and skips blank lines. A missing file gives an
    // empty list, so the counts below come out as 0 and fail.
    auto events = [&](const std::string& file) {
        std::vector<json> list;
        std::ifstream in(dir.path + "/data/analytics/" + file);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) list.push_back(json::parse(line));
        return list;
    };
    // Counts events by name and, if result is given, by that parameter too. The order of the
    // conditions matters: params is looked up only once the name matches, so events without that
    // field are not touched.
    auto count = [](const std::vector<json>& list, const std::string& name,
                    const char* result = nullptr) {
        int n = 0;
        for (const json& e : list)
            n += e["event"] == name && (!result || e["params"]["result"] == result);
        return n;
    };
    const auto attribution = events("appsflyer_events.jsonl");
    const auto metrics = events("appmetrica_events.jsonl");
    EXPECT_EQ(count(attribution, "5_levels_completed"), 1) << log;
    EXPECT_EQ(count(metrics, "5_levels_completed"), 1) << log;
    EXPECT_EQ(count(metrics, "level_finish", "win"), 5);
    EXPECT_EQ(count(metrics, "level_finish", "leave"), 1) << "one leave, not one per quit call";
}

// Steps are numbered from 1, so the tap is step 2. It cannot be done because the level has not
// been won and the button is not there. The script has no quit step: the failed step itself has to
// end the run.
TEST_F(Playthrough, AStepThatCannotBeDoneEndsWithCodeTwo) {
    std::string log;
    json steps = json::array({{{"seconds", 1}}, {{"tap", "GameWindow.buttonNextLevel"}}});
    EXPECT_EQ(play("bad", steps, &log), 2);
    EXPECT_NE(log.find("step 2"), std::string::npos) << log;
}

// A script the reader cannot take ends the run with code 2 and a message naming the place,
// never with a crash or a run without end.
TEST_F(Playthrough, AHostileScriptIsRefusedWithItsPlace) {
    // The first two cases fail while the text is parsed: brackets 100000 deep, and 1e400, which is
    // beyond the range of a double and starts at column 14. The others are valid JSON, refused as
    // step 1 for their values. 4294967297 is 2^32 + 1 and would turn into a harmless 1 if it were
    // cut to 32 bits.
    struct Case {
        std::string text, expected;
    } cases[] = {
        {std::string(100000, '[') + std::string(100000, ']'), "nest deeper than 256"},
        {"[{\"seconds\": 1e400}]", "line 1, column 14"},
        {"[{\"frames\": 1e12}]", "step 1"},
        {"[{\"seconds\": 1e30}]", "step 1"},
        {"[{\"frames\": 4294967297}]", "step 1"},
    };
    for (const Case& c : cases) {
        std::string log;
        // Only the first 30 characters are printed, since the first case is 200000 characters
        // long.
        EXPECT_EQ(playText("hostile", c.text, &log), 2) << c.text.substr(0, 30) << log;
        EXPECT_NE(log.find(c.expected), std::string::npos) << log;
    }
}

// A headless game asked to stop by SIGTERM or SIGINT ends by itself, with code 0, after
// reporting the level's "leave" once to each analytics provider and saving.
TEST_F(Playthrough, AStopSignalEndsAHeadlessRunCleanly) {
    for (int sig : {SIGTERM, SIGINT}) {
        // Each signal gets its own data folder, named after its number, so the leave reported in
        // the first round is not counted in the second.
        std::string data = dir.path + "/data" + std::to_string(sig);
        std::string binary = std::string(PP_BINARY_DIR "/pencilpuzzle");
        // fork and execl are used in place of system so that pid is the game itself and the signal
        // does not go to a shell in between.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::freopen("/dev/null", "w", stdout);
            execl(binary.c_str(), binary.c_str(), "--headless", "--data-dir", data.c_str(),
                  static_cast<char*>(nullptr));
            // Reached only if execl fails. _exit ends the child at once, without running the test
            // program's exit handlers or flushing its copied output buffers a second time.
            _exit(127);
        }
        // Signal once the first level is on screen (its start is reported), however slow the
        // build under test starts.
        auto levelStarted = [&] {
            // The analytics folder may not exist yet during the first polls. With an error code
            // the iterator is then simply empty, where the other overload would throw.
            std::error_code ec;
            for (auto& f : std::filesystem::directory_iterator(data + "/analytics", ec))
                if (read(f.path().string()).find("level_start") != std::string::npos) return true;
            return false;
        };
        // 1200 waits of 50 ms give the game about a minute to start.
        for (int waited = 0; waited < 1200 && !levelStarted(); ++waited) usleep(50000);
        if (!levelStarted()) {
            // The child is killed and reaped before the test gives up, so no game process is left
            // running.
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            FAIL() << "the first level did not start within a minute";
        }
        kill(pid, sig);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // Tells a normal exit from death by the signal: a game that did not handle it would be
        // terminated and have no exit code to check.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal " << sig;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        int files = 0;
        for (auto& f : std::filesystem::directory_iterator(data + "/analytics")) {
            std::string text = read(f.path().string());
            size_t first = text.find("\"leave\"");
            EXPECT_NE(first, std::string::npos) << f.path();
            EXPECT_EQ(first, text.rfind("\"leave\"")) << f.path() << " reports the leave twice";
            ++files;
        }
        // With no files the loop above would check nothing, so at least one provider's file is
        // required.
        EXPECT_GE(files, 1);
    }
}

// On the error screen of a damaged file the player starts with fresh progress: the game opens
// on the first level and the old file is kept, unchanged, beside the new one.
TEST_F(Playthrough, ADamagedFileCanBeSetAsideForFreshProgress) {
    // The folder has to be made first, because ofstream does not create directories. The text
    // written next stands where the game expects its database.
    std::filesystem::create_directories(dir.path + "/data");
    std::ofstream(dir.path + "/data/user.db") << "this is not a database";
    std::string log;
    json steps = json::array({{{"seconds", 1}},
                              {{"screenshot", out("damaged.png")}},
                              {{"tap", "DatabaseErrorScreen.freshStartButton"}},
                              {{"seconds", 2}},
                              {{"dump", out("fresh.json")}},
                              {{"quit", true}}});
    ASSERT_EQ(play("fresh", steps, &log), 0) << log;
    json fresh = dump("fresh.json");
    EXPECT_EQ(fresh["window"], "GameWindow");
    EXPECT_EQ(fresh["levelIndex"], 1);
    int kept = 0;
    for (auto& f : std::filesystem::directory_iterator(dir.path + "/data")) {
        std::string name = f.path().filename().string();
        // Accepts names of the form user-something.db. The two fixed parts take 8 characters, so a
        // size above 8 means there is something between them. The new user.db does not match, as
        // it has a dot where the hyphen should be.
        if (name.rfind("user-", 0) == 0 && name.size() > 8 &&
            name.substr(name.size() - 3) == ".db") {
            EXPECT_EQ(read(f.path().string()), "this is not a database");
            ++kept;
        }
    }
    EXPECT_EQ(kept, 1) << log;
}

// Starts from the same damaged file as the test above but does not tap the fresh-start button.
// Without that choice the file must keep its exact content, and quitting from the error screen
// still counts as a normal end with code 0.
TEST_F(Playthrough, AnUnreadableDatabaseIsReportedAndLeftAlone) {
    std::filesystem::create_directories(dir.path + "/data");
    std::ofstream(dir.path + "/data/user.db") << "this is not a database";
    std::string before = read(dir.path + "/data/user.db");
    std::string log;
    json steps =
        json::array({{{"seconds", 1}}, {{"screenshot", out("error.png")}}, {{"quit", true}}});
    EXPECT_EQ(play("broken", steps, &log), 0) << log;
    EXPECT_NE(log.find("Player database unavailable"), std::string::npos) << log;
    EXPECT_EQ(read(dir.path + "/data/user.db"), before);
}

}  // namespace
}  // namespace pp

namespace pp {
namespace {

TEST(SnapshotTool, WritesAnIconForEveryLevelOfTheOrder) {
    TempDataDir dir;
    std::string cmd = std::string(PP_BINARY_DIR "/pencilpuzzle --data-dir '") + dir.path +
                      "/data' --snapshot '" + dir.path + "/icons' > '" + dir.path + "/log' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // The level numbers come from the shipped settings, so a level added to the order is checked
    // here without a change to the test.
    auto settings = nlohmann::json::parse(
        std::ifstream(std::string(PP_ASSETS_DIR "/Settings/GameSettings.json")));
    for (int number : settings["levelOrders"]) {
        char name[32];
        // Numbers are padded to four digits: level 7 is looked up as /icons/Level0007.png.
        std::snprintf(name, sizeof name, "/icons/Level%04d.png", number);
        std::ifstream png(dir.path + name, std::ios::binary);
        // Must stop the test when the file is missing, since the header bytes below would
        // otherwise be used without having been read.
        ASSERT_TRUE(png) << name;
        unsigned char header[24];
        png.read(reinterpret_cast<char*>(header), sizeof header);
        // A PNG starts with an 8-byte signature, then the length and type of the IHDR chunk at 4
        // bytes each, so the width is at byte 16 and the height at 20, most significant byte
        // first. 256 is stored as 0, 0, 1, 0, which gives 1 << 8. The bytes are unsigned so that
        // values above 127 do not turn negative in the shifts.
        int w = header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19];
        int h = header[20] << 24 | header[21] << 16 | header[22] << 8 | header[23];
        EXPECT_EQ(w, 256) << name;
        EXPECT_EQ(h, 256) << name;
    }
}

}  // namespace
}  // namespace pp
