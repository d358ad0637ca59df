/*
 * Runs the game controller against level templates written to a temporary folder and a real player
 * database, and checks which level a position leads to and what each load, win, error or quit
 * leaves behind. A position is a one-based place in the level order, and the number found there
 * names the template file and the completion record. Loading fires events, resets the per-level
 * counters and writes metrics; completing a level raises the player's count, and that count
 * decides whether the next position follows the order or is drawn at random. NextLevel only picks
 * the position, so a load has to follow it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "game/boot/game_settings.h"
#include "game/boot/u_random.h"
#include "game/db/user_complete_level_table.h"
#include "game/db/user_db_manager.h"
#include "game/db/user_table.h"
#include "game/game_types.h"
#include "game/level/base_level.h"
#include "game/services/analytics_service.h"
#include "platform/io/background_file_writer.h"
#include "platform/platform.h"
#include "support/dummy_audio.h"
#include "support/game_world.h"
#include "support/level_scene.h"
#include "support/temp_data_dir.h"

namespace pp {
namespace {

// Level templates live in a resource folder of the test's own: Levels/Level0005, 0002, 0009
// and the fallback Level0000, each a level root with one drawn trigger.
class GameControllerTest : public GameWorldTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartGameWorld({.playerDatabase = true}));
        GameObject::Create("Analytics")->AddComponent<Analytics::AnalyticsService>();
        // One callback serves four events, so each is given a short name by comparing addresses.
        // The tests then read the order of events from a single list.
        for (auto* ev : {&scene.controller->onLevelLoaded, &scene.controller->onLevelLoadError,
                         &scene.controller->onLevelBeginLoad, &scene.controller->onLevelComplete}) {
            auto* self = this;
            const char* name = ev == &scene.controller->onLevelLoaded      ? "loaded"
                               : ev == &scene.controller->onLevelLoadError ? "loadError"
                               : ev == &scene.controller->onLevelBeginLoad ? "beginLoad"
                                                                           : "complete";
            ev->Add([self, name] { self->events.push_back(name); });
        }
        world.Step(1.f / 60);  // scene start (settings read from the game's own assets)

        oldRoot = Resources::Root();
        Resources::SetRoot(content.path);
        std::filesystem::create_directories(content.file("Levels"));
        for (int n : {0, 2, 5, 9}) writeLevel(n);
        // Position 1 is level 5, position 2 is level 2 and position 3 is level 9. Only position 2
        // matches its number, so mixing up the two shows in the others.
        GameSettings::Instance().levelOrders = {5, 2, 9};
        // Drops whatever the scene start has already reported.
        events.clear();
    }
    // The resource root is global, so leaving it on the temporary folder would carry over into
    // later tests.
    void TearDown() override { Resources::SetRoot(oldRoot); }

    // Without a body this writes a working level whose single trigger wins it. A given body is
    // written as it stands, which lets a test supply a template that fails to load.
    void writeLevel(int number, const std::string& body = "") {
        std::string name = GameController::LevelName(number);
        std::ofstream(content.file("Levels/" + name + ".json"))
            << (body.empty() ? R"({"name": ")" + name + R"(", "rect": {"stretch": true},
                 "components": [{"type": "BaseLevel"}],
                 "children": [{"name": "T", "components": [{"type": "TestDrawnTrigger"}]}]})"
                             : body);
    }
    UserRecord& player() { return UserDBManager::user->Current(); }
    // The parameters of every metrics event of this name, in the order written.
    std::vector<json> metricsEvents(const std::string& name) {
        // Events are written by a background thread; reading before it is idle could miss the last
        // lines.
        BackgroundFileWriter::Get().WaitIdle();
        std::ifstream in(data.file("analytics/appmetrica_events.jsonl"));
        std::vector<json> out;
        for (std::string line; std::getline(in, line);) {
            json j = json::parse(line);
            if (j["event"] == name) out.push_back(j["params"]);
        }
        return out;
    }
    GameController& gc() { return *scene.controller; }
    std::string levelName() {
        BaseLevel* l = gc().currentLevel.get();
        return l ? l->gameObject()->name : "";
    }
    // Wins the current level the way play does: its trigger completes, one frame passes.
    void win() {
        gc().currentLevel->GetComponentInChildren<TestDrawnTrigger>()->SetComplete();
        world.Step(1.f / 60);
    }

    TempDataDir content;
    std::string oldRoot;
    std::vector<std::string> events;
};

// LevelIndex gives the number from the order, 5, while CurrentLevelIndex gives the position, 1.
// The metrics event carries both, the first inside level_name and the second as level_number.
TEST_F(GameControllerTest, PositionMapsToTheLevelNumberOfTheOrder) {
    gc().LoadLevel(1);
    EXPECT_TRUE(Log::Contains("Load level Level0005"));
    EXPECT_TRUE(Log::Contains("LevelStart level_5"));
    EXPECT_EQ(levelName(), "Level0005");
    EXPECT_EQ(gc().currentLevel->gameObject()->transform().parentObject(), scene.levelContainer);
    EXPECT_EQ(gc().LevelIndex(), 5);
    EXPECT_EQ(gc().CurrentLevelIndex(), 1);
    EXPECT_EQ(gc().gameState, GameStates::InGame);
    EXPECT_EQ(gc().startType, "new_game");
    EXPECT_EQ(player().lastLoadedLevel.GetValue(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"beginLoad", "loaded"}));
    EXPECT_EQ(gc().levelLoadedIndexes(), (std::vector<int>{1}));
    auto starts = metricsEvents("level_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(
        starts[0].dump(),
        R"({"diff_level":"normal","level_name":"level_5","level_number":1,"start_type":"new_game"})");
}

TEST_F(GameControllerTest, QuittingDuringALevelReportsItLeft) {
    gc().LoadLevel(2);
    world.Step(1.f / 60);
    gc().Error();
    gc().hintUsed = 1;
    // The level is still being played, so quitting sends its finish event with the result "leave",
    // along with the errors and hints counted so far.
    world.ApplicationQuit();
    auto finishes = metricsEvents("level_finish");
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0]["result"], "leave");
    EXPECT_EQ(finishes[0]["level_name"], "level_2");
    EXPECT_EQ(finishes[0]["level_number"], 2);
    EXPECT_EQ(finishes[0]["mistakes"], 1);
    EXPECT_EQ(finishes[0]["hint"], 1);
    EXPECT_EQ(finishes[0]["progress"], 0);
}

TEST_F(GameControllerTest, PositionBeyondTheOrderLoadsTheFallbackAndChangesNothing) {
    // A normal load sets this back to 0, so a surviving 3 shows that the fallback does not count
    // as a level start.
    gc().errorCount = 3;
    gc().LoadLevel(4);
    // With no entry in the order, the position itself is returned as the number.
    EXPECT_EQ(gc().LevelIndex(), 4);
    EXPECT_TRUE(Log::Contains("Level 4 not found"));
    EXPECT_EQ(levelName(), "Level0000");
    EXPECT_EQ(events, (std::vector<std::string>{"beginLoad", "loadError"}));
    EXPECT_EQ(gc().gameState, GameStates::BeforeGame);
    EXPECT_EQ(gc().errorCount, 3);
    EXPECT_EQ(player().lastLoadedLevel.GetValue(), 1);
    EXPECT_FALSE(Log::Contains("LevelStart"));
    EXPECT_TRUE(gc().levelLoadedIndexes().empty());
}

TEST_F(GameControllerTest, MissingOrBrokenTemplateFallsBackWithTheFileNamed) {
    std::filesystem::remove(content.file("Levels/Level0002.json"));
    gc().LoadLevel(2);
    EXPECT_EQ(levelName(), "Level0000");
    EXPECT_TRUE(Log::Contains("Level 2 not found"));

    // The file exists and parses, but its completeType is not a known value. The load falls back
    // as it does for a missing file, and the log names both the file and the bad value.
    writeLevel(
        9,
        R"({"name": "Level0009", "components": [{"type": "BaseLevel", "completeType": "Most"}]})");
    gc().LoadLevel(3);
    EXPECT_EQ(levelName(), "Level0000");
    EXPECT_TRUE(Log::Contains("Levels/Level0009.json"));
    EXPECT_TRUE(Log::Contains("unknown CompleteTypes 'Most'"));
}

TEST_F(GameControllerTest, StartTypesFollowRecordsAndProgress) {
    // Position 1 (level 5) was skipped: counted as completed without a record.
    // Position 2 (level 2) was completed. Position 3 is new.
    player().levelCompleteCount = SafeInt(2);
    UserDBManager::userCompleteLevel->SetCompleteLevel(2, 12.f, "");
    struct Case {
        int position;
        const char* startType;
    } cases[] = {{1, "repeat_game"}, {2, "replay_game"}, {3, "new_game"}};
    for (auto& c : cases) {
        gc().LoadLevel(c.position);
        EXPECT_EQ(gc().startType, c.startType) << "position " << c.position;
    }
    EXPECT_TRUE(Log::Contains("Start type repeat_game"));
}

TEST_F(GameControllerTest, CompletionRecordsTimeAndTheNextTemplateIsPreloaded) {
    gc().LoadLevel(1);
    gc().errorCount = 0;
    world.StepSeconds(2.f);
    win();
    EXPECT_EQ(gc().gameState, GameStates::AfterGame);
    EXPECT_EQ(events.back(), "complete");
    EXPECT_EQ(player().levelCompleteCount.GetValue(), 1);
    // The record is kept under the level number 5, not under position 1.
    float recorded = UserDBManager::userCompleteLevel->GetLevelCompleteTime(5);
    EXPECT_NEAR(recorded, 2.f, 0.05f);
    world.StepSeconds(1.f);
    EXPECT_NEAR(UserDBManager::userCompleteLevel->GetLevelCompleteTime(5), recorded, 1e-6)
        << "the play time stops with the completion";

    // The file is read on a worker: step frames (real time passing) until it has arrived.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!gc().nextLevel() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        world.Step(1.f / 60);
    }
    ASSERT_TRUE(gc().nextLevel());
    EXPECT_EQ(gc().nextLevel()->path, "Levels/Level0002");
    // The load uses the preloaded template: the file is no longer needed.
    std::filesystem::remove(content.file("Levels/Level0002.json"));
    // With the file removed and the cache emptied, the template held by the controller is the only
    // source left.
    Resources::ClearCache();
    gc().NextLevel();
    gc().LoadCurrentLevel();
    EXPECT_EQ(levelName(), "Level0002");
    EXPECT_EQ(gc().gameState, GameStates::InGame);
    EXPECT_FLOAT_EQ(gc().gameTime, 0.f);
}

TEST_F(GameControllerTest, RandomPhaseAvoidsPositionsLoadedInThisRun) {
    gc().LoadLevel(1);
    gc().LoadLevel(2);
    // Three completions in an order of three end the ordered phase, so the next position is drawn
    // at random. Positions 1 and 2 have been loaded in this run, which leaves 3 for every seed.
    player().levelCompleteCount = SafeInt(3);
    for (int seed = 0; seed < 20; ++seed) {
        URandom::Init(seed);
        gc().NextLevel();
        EXPECT_EQ(gc().CurrentLevelIndex(), 3) << "seed " << seed;
        EXPECT_TRUE(player().randomLevel);
    }
    // Now all three positions have been loaded and none is left to draw, so the list is emptied
    // and every position becomes possible again. NextLevel does not add its pick to the list, so
    // it stays empty throughout the loop.
    gc().LoadLevel(3);
    ASSERT_EQ(gc().levelLoadedIndexes().size(), 3u);
    std::set<int> drawn;
    for (int seed = 0; seed < 30; ++seed) {
        URandom::Init(seed);
        gc().NextLevel();
        EXPECT_TRUE(gc().levelLoadedIndexes().empty()) << "a full list is cleared first";
        drawn.insert(gc().CurrentLevelIndex());
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
}

TEST_F(GameControllerTest, OrderedPhaseReturnsFromARandomLevel) {
    player().levelCompleteCount = SafeInt(3);
    player().randomLevel = true;
    // A fourth level joins an order the player had finished. Three completions no longer cover it,
    // so the random flag is cleared and positions follow the order again.
    GameSettings::Instance().levelOrders = {5, 2, 9, 7};
    gc().LoadLevel(2);
    gc().NextLevel();
    EXPECT_EQ(gc().CurrentLevelIndex(), 3);
    EXPECT_FALSE(player().randomLevel);
    gc().NextLevel();
    EXPECT_EQ(gc().CurrentLevelIndex(), 4);
}

// No LoadLevel has run in this test, so the position has to come from the player's record.
TEST_F(GameControllerTest, LoadCurrentLevelRightAfterStartTakesTheLastLoadedPosition) {
    player().lastLoadedLevel = SafeInt(3);
    gc().LoadCurrentLevel();
    EXPECT_EQ(gc().CurrentLevelIndex(), 3);
    EXPECT_EQ(levelName(), "Level0009");
}

// A stored position at the end of int loads the fallback, and a win there moves on without
// overflowing (the sanitizer build checks the arithmetic).
TEST_F(GameControllerTest, AStoredPositionAtTheEndOfIntLoadsTheFallback) {
    player().lastLoadedLevel = SafeInt(2147483647);
    gc().LoadCurrentLevel();
    EXPECT_EQ(gc().CurrentLevelIndex(), 2147483647);
    EXPECT_EQ(levelName(), "Level0000");
    // Called directly, as the fallback was never started as a level. The following NextLevel has
    // no room to add one and stays at the largest int.
    gc().LevelComplete();
    gc().NextLevel();
    EXPECT_EQ(gc().CurrentLevelIndex(), 2147483647);
}

TEST_F(GameControllerTest, ErrorsAndHintsCountPerLevel) {
    gc().LoadLevel(1);
    int marks = 0;
    // Each error notifies its listeners once, so the marks keep pace with errorCount.
    gc().onError.Add([&] { ++marks; });
    gc().Error();
    gc().Error();
    gc().hintUsed = 4;
    EXPECT_EQ(gc().errorCount, 2);
    EXPECT_EQ(marks, 2);
    // Loading another level clears both counters, including the hint count set by hand above.
    gc().LoadLevel(2);
    EXPECT_EQ(gc().errorCount, 0);
    EXPECT_EQ(gc().hintUsed, 0);
}

TEST_F(GameControllerTest, LoadShowsTheGameWindowWhenItIsClosed) {
    // Closed first, so that the load itself has to bring the window back.
    WindowManager::CloseCurrentWindow();
    ASSERT_FALSE(scene.gameWindow->gameObject()->activeSelf());
    gc().LoadLevel(1);
    EXPECT_TRUE(scene.gameWindow->gameObject()->activeSelf());
}

}  // namespace
}  // namespace pp
