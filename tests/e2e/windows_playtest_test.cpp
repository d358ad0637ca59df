// End-to-end: the level list, the settings window and the rating dialog of the shipped game,
// played by scripts in the game executable against its own data folder, with restarts.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/temp_data_dir.h"

namespace pp {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Taps name their target in two ways: a slash path through the object tree, as built from these
// two constants, or a window and field, as in "GameWindow.buttonNextLevel".
const std::string Settings = "Game/Canvas/Windows/SettingsWindow";
const std::string RateUs = "Game/Canvas/Windows/GameWindow/RateUsWidget/Panel";

// Each test writes a list of steps, has the game play it in a separate process, and then checks
// the JSON dumps which that script asked for. The test and the game share nothing but files, so
// state reaches a second session only through the data folder.
class WindowsPlaytest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so sessions within one test share this folder
    // while tests do not share it with each other.
    TempDataDir dir;

    // Runs one session to its end and returns the exit code. `data` picks the subfolder that holds
    // the player's progress: two calls with the same value act as a restart, a new value as a new
    // player. Playing the same `name` twice overwrites its script and log.
    int play(const std::string& name, const json& steps, const std::string& data = "data") {
        const std::string script = dir.file(name + ".json");
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before the game starts to read it.
        std::ofstream(script) << steps.dump(2);
        // The single quotes keep the paths whole in the shell. Standard error is redirected after
        // standard output, so both end up in the one log that a failed assertion prints.
        const std::string cmd = "env -u PP_LOG_QUIET " + std::string(PP_BINARY_DIR) +
                                "/pencilpuzzle --headless --data-dir '" + dir.path + "/" + data +
                                "' --play '" + script + "' > '" + dir.file(name + ".log") +
                                "' 2>&1";
        // The call blocks until the game has quit, so its dumps can be read as soon as play()
        // returns.
        const int status = std::system(cmd.c_str());
        // The status is a wait status, not the exit code itself. An end by signal becomes -1,
        // which fails the callers' comparison with 0.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string log(const std::string& name) { return read(dir.file(name + ".log")); }
    // A file that cannot be opened gives an empty string, not an error.
    static std::string read(const std::string& file) {
        std::ifstream in(file);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Takes the full file name, extension included, unlike play() and log(), which add their own.
    // A dump the game never wrote reads as empty text, so the parse throws and the test fails.
    json dump(const std::string& name) { return json::parse(read(out(name))); }
    std::string out(const std::string& name) { return dir.file(name); }

    // Steps that win the current level and go on to the next one.
    static void winLevel(json& steps) {
        // Appends to the caller's script, so calls add up: two of them at the start of a new game
        // leave it at level 3. The four seconds let the completion sequence bring up the
        // next-level button before it is tapped.
        steps.push_back({{"solve", true}});
        steps.push_back({{"seconds", 4}});
        steps.push_back({{"tap", "GameWindow.buttonNextLevel"}});
        steps.push_back({{"seconds", 1}});
    }
    static json cellNamed(const json& cells, int levelNumber) {
        for (const json& c : cells)
            if (c["levelNumber"] == levelNumber) return c;
        // Becomes a JSON null. A field looked up in it is null too, so a comparison with a state
        // fails, and converting it to a string throws.
        return nullptr;
    }
    // Compares only the start of each address, so further parameters after the prefix do not
    // matter. An empty list gives false.
    static bool anyLink(const json& links, const std::string& prefix) {
        for (const json& l : links)
            if (l["url"].get<std::string>().starts_with(prefix)) return true;
        return false;
    }
};

// Two wins make level 3 the current one, which gives the list each kind of cell: 1 and 2 complete,
// 3 current, 4 locked.
TEST_F(WindowsPlaytest, TheLevelListShowsTheCurrentLevelAndLoadsACompletedOne) {
    // json::array keeps the outer braces a list of steps, while each inner pair becomes an object
    // with one key, such as {"seconds": 1.5}.
    json steps = json::array({{{"seconds", 1.5}}});
    winLevel(steps);
    winLevel(steps);
    steps.push_back({{"seconds", 1}});
    steps.push_back({{"dump", out("hidden.json")}});
    steps.push_back({{"tap", "GameWindow.buttonLevels"}});
    // No time step stands between the tap and this dump, so it catches the list as it opens; the
    // next dump, half a second later, shows it settled.
    steps.push_back({{"dump", out("opening.json")}});
    steps.push_back({{"seconds", 0.5}});
    steps.push_back({{"dump", out("list.json")}});
    steps.push_back({{"screenshot", out("list.png")}});
    steps.push_back({{"quit", true}});
    ASSERT_EQ(play("list", steps), 0) << log("list");
    EXPECT_TRUE(dump("hidden.json")["levelListReadyToOpen"]) << "made ready while hidden";
    // The frame that opens the list shows the completed levels' pictures.
    json opening = dump("opening.json");
    EXPECT_TRUE(cellNamed(opening["levelList"], 1)["picture"]);
    EXPECT_TRUE(cellNamed(opening["levelList"], 2)["picture"]);
    EXPECT_FALSE(cellNamed(opening["levelList"], 3)["picture"]);
    EXPECT_FALSE(opening["levelListReadyToOpen"]) << "once open, drawn as anything else";
    json list = dump("list.json");
    // Level indexes count from 1 here, in step with the cells' levelNumber: levels 1 and 2 are
    // won, so the index is 3.
    EXPECT_EQ(list["levelIndex"], 3);
    ASSERT_FALSE(list["levelList"].empty()) << "the list is open";
    EXPECT_EQ(cellNamed(list["levelList"], 1)["state"], "complete");
    EXPECT_EQ(cellNamed(list["levelList"], 2)["state"], "complete");
    EXPECT_EQ(cellNamed(list["levelList"], 3)["state"], "current")
        << "the current level is in view";
    EXPECT_EQ(cellNamed(list["levelList"], 4)["state"], "locked");

    // A new session: choosing completed level 1 closes the list and loads it; a locked cell
    // plays the error sound and keeps the list open.
    const std::string cell1 = cellNamed(list["levelList"], 1)["path"];
    // The cell paths come from the first session's dump and are tapped in the second, so they must
    // stay the same across a restart. Level 5 lies beyond current level 3.
    const std::string cell5 = cellNamed(list["levelList"], 5)["path"];
    // The locked cell goes first. The tap on level 1 follows without opening the list again, so it
    // can only work if the refused tap left the list open.
    json choose = json::array({{{"seconds", 1.5}},
                               {{"tap", "GameWindow.buttonLevels"}},
                               {{"seconds", 0.3}},
                               {{"tap", cell5}},
                               {{"dump", out("locked.json")}},
                               {{"tap", cell1}},
                               {{"seconds", 1}},
                               {{"dump", out("chosen.json")}},
                               {{"quit", true}}});
    ASSERT_EQ(play("choose", choose), 0) << log("choose");
    json locked = dump("locked.json");
    EXPECT_FALSE(locked["levelList"].empty()) << "still open after a locked cell";
    EXPECT_EQ(locked["levelIndex"], 3);
    json chosen = dump("chosen.json");
    EXPECT_TRUE(chosen["levelList"].empty()) << "closed";
    // The stored progress had reached level 3, so index 1 can only come from the tapped cell.
    EXPECT_EQ(chosen["levelIndex"], 1);
    EXPECT_EQ(chosen["captions"]["currentLevelText"], "1");
    EXPECT_EQ(chosen["gameState"], 1);
}

TEST_F(WindowsPlaytest, SoundOffIsStoredAndTheBackButtonAndTheSwipeReturnToTheGame) {
    // The settings window is opened twice, once for each way back. The drawn stroke moves 120 to
    // the right (300 to 420) and only 6 in height (900 to 906), which makes it a clear horizontal
    // swipe.
    json steps = json::array({{{"seconds", 1.5}},
                              {{"tap", "GameWindow.buttonSettings"}},
                              {{"seconds", 0.5}},
                              {{"tap", Settings + "/Content/SoundRow/Switch"}},
                              {{"tap", Settings + "/Content/RelaxedRow/Switch"}},
                              {{"seconds", 0.5}},
                              {{"screenshot", out("settings.png")}},
                              {{"dump", out("switched.json")}},
                              {{"tap", Settings + "/ButtonBack"}},
                              {{"seconds", 0.3}},
                              {{"dump", out("back.json")}},
                              {{"tap", "GameWindow.buttonSettings"}},
                              {{"seconds", 0.3}},
                              {{"draw", {{300, 900}, {340, 902}, {380, 904}, {420, 906}}}},
                              {{"seconds", 0.3}},
                              {{"dump", out("swiped.json")}},
                              {{"quit", true}}});
    ASSERT_EQ(play("settings", steps), 0) << log("settings");
    json switched = dump("switched.json");
    EXPECT_EQ(switched["window"], "SettingsWindow");
    EXPECT_EQ(switched["settings"]["sound"], false);
    // Music is not tapped, so it shows that the sound switch leaves its neighbour alone.
    EXPECT_EQ(switched["settings"]["music"], true);
    EXPECT_EQ(switched["settings"]["relaxed"], true);
    EXPECT_EQ(dump("back.json")["window"], "GameWindow");
    EXPECT_EQ(dump("swiped.json")["window"], "GameWindow") << "a swipe to the right goes back";

    // This script touches no switch, so the values it dumps must come from the data folder.
    json again = json::array({{{"seconds", 1.5}},
                              {{"tap", "GameWindow.buttonSettings"}},
                              {{"seconds", 0.3}},
                              {{"dump", out("restart.json")}},
                              {{"quit", true}}});
    ASSERT_EQ(play("again", again), 0) << log("again");
    EXPECT_EQ(dump("restart.json")["settings"]["sound"], false) << "kept after a restart";
    EXPECT_EQ(dump("restart.json")["settings"]["relaxed"], true);
}

TEST_F(WindowsPlaytest, FiveStarsOpenTheStorePageAndThreeDoNot) {
    // The run's name also serves as its data folder, so the three-star run starts as a new player
    // and is not affected by the answer given in the five-star run.
    for (int stars : {5, 3}) {
        SCOPED_TRACE(stars);
        const std::string name = "rate" + std::to_string(stars);
        json steps = json::array({{{"seconds", 1.5}}});
        // Four wins lead to level 5. That level is solved without winLevel(), because the rating
        // dialog comes up before the next-level button can be tapped.
        for (int i = 0; i < 4; ++i) winLevel(steps);
        steps.push_back({{"solve", true}});
        steps.push_back({{"seconds", 2}});
        steps.push_back({{"dump", out(name + "-shown.json")}});
        steps.push_back({{"screenshot", out(name + ".png")}});
        steps.push_back({{"tap", RateUs + "/Stars/Star" + std::to_string(stars)}});
        steps.push_back({{"tap", "RateUsWidget.buttonRate"}});
        steps.push_back({{"frames", 3}});
        steps.push_back({{"dump", out(name + "-rated.json")}});
        steps.push_back({{"seconds", 3}});
        steps.push_back({{"dump", out(name + "-after.json")}});
        steps.push_back({{"quit", true}});
        ASSERT_EQ(play(name, steps, name), 0) << log(name);
        json shown = dump(name + "-shown.json");
        EXPECT_EQ(shown["rateUs"], true) << "due after the fifth completed level";
        // No store link exists before the rating, so one found later must come from the tap on the
        // button.
        EXPECT_FALSE(anyLink(shown["openedLinks"], "market://"));
        json rated = dump(name + "-rated.json");
        EXPECT_EQ(rated["rateUs"], false);
        // One comparison covers both runs: the link must be there for 5 stars and must be absent
        // for 3.
        EXPECT_EQ(anyLink(rated["openedLinks"], "market://details?id=com.pencilpuzzle.game"),
                  stars == 5);
        const json after = dump(name + "-after.json");
        bool next = false;
        for (auto& w : after["activeWidgets"]) next = next || w == "buttonNextLevel";
        EXPECT_TRUE(next) << "the completion sequence goes on once the dialog has closed";
    }
    // Headless there is no display: the opener says so instead of claiming the page opened.
    json rated = dump("rate5-rated.json");
    // The loop alone would pass on an empty list; the five-star run above has already checked that
    // the store link is in this dump.
    for (const json& l : rated["openedLinks"])
        if (l["url"].get<std::string>().starts_with("market://")) {
            EXPECT_EQ(l["opened"], false);
        }
}

TEST_F(WindowsPlaytest, RussianTurnsEveryTextRussianAndHoldsAfterARestart) {
    const std::string list = Settings + "/LanguagePanel/Panel/List";
    json steps = json::array({{{"seconds", 1.5}},
                              {{"tap", "GameWindow.buttonSettings"}},
                              {{"seconds", 0.3}},
                              {{"tap", Settings + "/Content/ButtonLanguage"}},
                              {{"seconds", 0.3}},
                              {{"screenshot", out("picker.png")}},
                              {{"tap", list + "/[Item] 1"}},
                              {{"seconds", 0.3}},
                              {{"dump", out("russian.json")}},
                              {{"quit", true}}});
    ASSERT_EQ(play("lang", steps), 0) << log("lang");
    json russian = dump("russian.json");
    EXPECT_EQ(russian["settings"]["language"], "Russian");
    EXPECT_EQ(russian["settings"]["storedLanguage"], "Russian");
    // Cyrillic letters in UTF-8 consist only of bytes above the ASCII range, so this byte-wise
    // search cannot match inside them.
    const std::regex latin("[A-Za-z]");
    // Without this check an empty list would pass the loop below unseen.
    ASSERT_FALSE(russian["texts"].empty());
    for (const json& t : russian["texts"])
        EXPECT_FALSE(std::regex_search(t.get<std::string>(), latin)) << t;

    json again =
        json::array({{{"seconds", 1.5}}, {{"dump", out("restart.json")}}, {{"quit", true}}});
    ASSERT_EQ(play("again", again), 0) << log("again");
    json restart = dump("restart.json");
    EXPECT_EQ(restart["settings"]["language"], "Russian");
    EXPECT_EQ(restart["captions"]["currentLongLevelText"], "Уровень 1");
}

TEST_F(WindowsPlaytest, ABackupRestoredIntoAFreshFolderBringsProgressBackAndABadOneChangesNothing) {
    json steps = json::array({{{"seconds", 1.5}}});
    winLevel(steps);
    winLevel(steps);
    steps.push_back({{"tap", "GameWindow.buttonSettings"}});
    steps.push_back({{"seconds", 0.3}});
    steps.push_back({{"tap", Settings + "/Content/ButtonBackup"}});
    steps.push_back({{"settle", true}});
    steps.push_back({{"dump", out("backup.json")}});
    steps.push_back({{"quit", true}});
    ASSERT_EQ(play("backup", steps), 0) << log("backup");
    json backup = dump("backup.json");
    fs::path file;
    // The path stays empty when no name matches. That must stop the test, since searching for an
    // empty string would succeed in any text.
    for (auto& e : fs::directory_iterator(dir.path + "/data"))
        if (e.path().filename().string().starts_with("progress-")) file = e.path();
    ASSERT_FALSE(file.empty()) << "a dated backup in the data folder";
    bool said = false;
    for (const json& t : backup["texts"])
        said = said || t.get<std::string>().find(file.string()) != std::string::npos;
    EXPECT_TRUE(said) << "the window says where the backup went";

    // A damaged backup in a fresh folder: refused, nothing changes.
    fs::create_directories(dir.path + "/fresh");
    // The text breaks off in the middle of an object, so it cannot parse. Its 2020 date sorts it
    // behind the good backup added later.
    std::ofstream(dir.path + "/fresh/progress-2020-01-01-000000.json")
        << "{\"User\": [{\"id\": 1, \"keyCount\": ";
    // Played twice, and item 0 means a different file each time: first the damaged backup, which
    // is alone in the folder, then the good one.
    json restore = json::array({{{"seconds", 1.5}},
                                {{"dump", out("fresh.json")}},
                                {{"tap", "GameWindow.buttonSettings"}},
                                {{"seconds", 0.3}},
                                {{"tap", Settings + "/Content/ButtonRestore"}},
                                {{"settle", true}},
                                {{"tap", Settings + "/RestorePanel/Panel/List/[Item] 0"}},
                                {{"settle", true}},
                                {{"seconds", 0.5}},
                                {{"dump", out("damaged.json")}},
                                {{"quit", true}}});
    ASSERT_EQ(play("damaged", restore, "fresh"), 0) << log("damaged");
    // Both dumps are loaded now because the second run of the script overwrites the files.
    json fresh = dump("fresh.json"), damaged = dump("damaged.json");
    EXPECT_EQ(damaged["completedLevels"], fresh["completedLevels"]);
    EXPECT_EQ(damaged["keyCount"], fresh["keyCount"]);
    bool refused = false;
    for (const json& t : damaged["texts"])
        refused = refused || t.get<std::string>().find(
                                 "cannot be restored (its text is damaged)") != std::string::npos;
    EXPECT_TRUE(refused) << damaged["texts"];

    // The good backup, copied in, is listed first (newest) and restores keys and levels.
    fs::copy_file(file, dir.path + "/fresh/" + file.filename().string());
    ASSERT_EQ(play("restore", restore, "fresh"), 0) << log("restore");
    // The file keeps its name from the shared script, but now holds the state after the good
    // backup was restored.
    json restored = dump("damaged.json");
    EXPECT_EQ(restored["completedLevels"], backup["completedLevels"]);
    EXPECT_EQ(restored["keyCount"], backup["keyCount"]);
    EXPECT_EQ(restored["levelCompleteCount"], 2);
    // A last session without any restore step shows that the restored progress was stored, not
    // just held in memory.
    json again = json::array({{{"seconds", 1.5}}, {{"dump", out("kept.json")}}, {{"quit", true}}});
    ASSERT_EQ(play("kept", again, "fresh"), 0) << log("kept");
    EXPECT_EQ(dump("kept.json")["completedLevels"], backup["completedLevels"]);
    EXPECT_EQ(dump("kept.json")["levelIndex"], 3);
}

}  // namespace
}  // namespace pp
