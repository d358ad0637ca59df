// A running game world for tests: a fresh World stepped at 1/60 s, the game's types registered
// (and TestDrawnTrigger, which tests complete directly), the console quiet and silent on SDL's
// dummy audio driver, the player's data in a folder of the test's own, optionally a ready
// player database, and the minimal level scene of level_scene.h. The subsystems are connected
// as the shipped game connects them (test_main.cpp). Test classes derive from GameWorldTest
// and call StartGameWorld in their SetUp; tests of the shipped scene itself are playtests
// (tests/e2e).
#pragma once

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/type_registry.h"
#include "engine/world.h"
#include "game/db/user_db_manager.h"
#include "game/game_types.h"
#include "platform/platform.h"
#include "support/dummy_audio.h"
#include "support/level_scene.h"
#include "support/temp_data_dir.h"

namespace pp {

class GameWorldTest : public ::testing::Test {
  protected:
    static constexpr float Frame = 1.f / 60;

    struct Options {
        bool playerDatabase = false;  // a ready player database in `data`
        bool gameWindowRuns = false;  // see BuildLevelScene
    };

    void StartGameWorld(Options options) {
        UseDummyAudioDriver();
        Log::SetEcho(false);
        Log::ClearHistory();
        RegisterGameTypes();
        TypeRegistry::Get().Component<TestDrawnTrigger>("TestDrawnTrigger").Base<DrawnTrigger>();
        Platform::SetDataDir(data.path);
        if (options.playerDatabase) {
            ASSERT_TRUE(UserDBManager::InitForTests(data.path)) << UserDBManager::openError;
        }
        scene = BuildLevelScene(options.gameWindowRuns);
    }

    World world;
    TempDataDir data;
    LevelScene scene;
};

}  // namespace pp
