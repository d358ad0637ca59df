/*
 * Runs GameLoader through start-up against a database in a temporary directory. The loader waits
 * over several frames until UserDBManager reports that it is ready, then activates the game
 * object, applies the music setting and removes the boot-only object a little later. The tests
 * step the world by hand to pin down that order, and also check that twelve reminders are pending
 * afterwards, even after a second start.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/world.h"
#include "game/db/user_db_manager.h"
#include "game/game_loader.h"
#include "game/game_types.h"
#include "platform/notifications/local_notifications.h"
#include "platform/platform.h"
#include "support/temp_data_dir.h"

namespace pp {
namespace {

struct Scene {
    GameLoader* loader;
    GameObject* game;
    GameObject* bootOnly;
    AudioSource* music;
};

Scene makeScene() {
    Scene s;
    GameObject* root = GameObject::Create("Scene");
    s.game = GameObject::Create("Game", root);
    // Inactive from the beginning, so that its activation by the loader can be observed.
    s.game->SetActive(false);
    s.bootOnly = GameObject::Create("BootScreen", root);
    s.music = GameObject::Create("Music", root)->AddComponent<AudioSource>();
    s.loader = root->AddComponent<GameLoader>();
    s.loader->music = s.music;
    s.loader->activateOnLoad = {s.game};
    s.loader->destroyOnLoad = {s.bootOnly};
    return s;
}

class GameLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        // Set before a test creates its World, so the database opens in this fixture's own
        // directory and not on data from another test.
        Platform::SetDataDir(dir.path);
    }
    TempDataDir dir;
};

TEST_F(GameLoaderTest, ActivatesTheSceneInTheFirstFrameTheDatabaseIsReady) {
    World w;
    Scene s = makeScene();
    // The raw pointer in the scene would dangle once the loader destroys the object, whereas this
    // reference turns false.
    Ref<GameObject> bootOnly = s.bootOnly;
    int frame = 0;
    while (!UserDBManager::WasInited() && frame < 30) {
        w.Step(1.f / 60);
        ++frame;
        if (!UserDBManager::WasInited()) {
            EXPECT_FALSE(s.game->activeSelf()) << "frame " << frame;
        }
    }
    ASSERT_TRUE(UserDBManager::WasInited()) << UserDBManager::openError;
    // More than one frame means the loop saw at least one frame without a ready database, so its
    // check for an inactive game object did run.
    EXPECT_GT(frame, 1);
    // The loader sees the flag in the frame after the database set it, and activates then.
    w.Step(1.f / 60);
    EXPECT_TRUE(s.game->activeSelf());
    EXPECT_TRUE(bootOnly);
    EXPECT_EQ(s.music->enabled(), UserDBManager::user->Current().isMusic);
    EXPECT_EQ(Application::targetFrameRate, 60);
    w.Step(1.f / 60);
    w.Step(1.f / 60);
    EXPECT_FALSE(bootOnly) << "boot-only objects go one frame after activation";
    auto& pending = LocalNotifications::Get().Pending();
    ASSERT_EQ(pending.size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(pending[i].id, i + 1);
}

TEST_F(GameLoaderTest, StartingTwiceLeavesExactlyTwelveReminders) {
    // Both runs share the fixture's data directory, so the second start meets what the first one
    // left. Adding instead of replacing would give 24 reminders.
    for (int run = 0; run < 2; ++run) {
        World w;
        Scene s = makeScene();
        for (int i = 0; i < 20 && !s.game->activeSelf(); ++i) w.Step(1.f / 60);
        ASSERT_TRUE(s.game->activeSelf()) << UserDBManager::openError;
        LocalNotifications::Get().Reload();
        EXPECT_EQ(LocalNotifications::Get().Pending().size(), 12u);
    }
}

TEST_F(GameLoaderTest, MusicFollowsThePlayersSetting) {
    {
        // This world only stores the setting. It ends with the block, before the loader's world is
        // created on the same directory.
        World w;
        ASSERT_TRUE(UserDBManager::InitForTests(dir.path));
        UserDBManager::user->Current().isMusic = false;
        UserDBManager::user->Current().Save();
    }
    World w;
    Scene s = makeScene();
    for (int i = 0; i < 20 && !s.game->activeSelf(); ++i) {
        w.Step(1.f / 60);
        // Checked after every step and not just at the end, because music enabled for even one
        // frame before the setting is applied would be a failure.
        EXPECT_FALSE(s.music->enabled()) << "switched off from the first frame on";
    }
    ASSERT_TRUE(s.game->activeSelf());
    EXPECT_FALSE(s.music->enabled());
}

}  // namespace
}  // namespace pp
