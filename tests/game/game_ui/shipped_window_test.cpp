// The shipped window layout played end to end: the first shipped level, won, and the next one
// reached through a real press on the next-level button.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/boot/game_settings.h"
#include "game/db/user_db_manager.h"
#include "game/game_types.h"
#include "game/game_ui/game_window.h"
#include "game/level/base_level.h"
#include "game/level/drawn_trigger.h"
#include "game/level/game_controller.h"
#include "game/windows/window_manager.h"
#include "platform/gesture/gesture_recognizer.h"
#include "platform/platform.h"
#include "platform/system_language.h"
#include "support/dummy_audio.h"
#include "support/temp_data_dir.h"

namespace pp {
namespace {

// One frame at 60 per second, so the 240 steps below allow the level start up to four seconds of
// game time.
constexpr float Frame = 1.f / 60;

// Clicks the way a player would, through input rather than by calling the button. The centre of
// the target's world rectangle is turned into a screen point, and button down and button up each
// get their own frame, so the UI sees a press followed by a release.
void press(World& world, GameObject* target) {
    const Vector2 screen = Camera::WorldToScreen(target->transform().worldRect().center());
    world.input().InjectMouseMove(screen);
    world.input().InjectMouseButton(0, true);
    world.Step(Frame);
    world.input().InjectMouseButton(0, false);
    world.Step(Frame);
}

// The search includes inactive children, and a button without any text gives an empty string, so
// the caption comparison fails instead of dereferencing null.
std::string labelOf(GameObject* button) {
    Text* t = button->GetComponentInChildren<Text>(true);
    return t ? t->text : "";
}

// What one language is expected to show; the language string is both what the test forces and the
// suffix of the test's name.
struct Captions {
    const char* language;
    const char* level1;
    const char* passed;
    const char* next;
    const char* watchVideo;
    const char* level2;
};

class ShippedGameWindow : public ::testing::TestWithParam<Captions> {};

TEST_P(ShippedGameWindow, FirstLevelIsWonAndTheNextButtonLeadsOn) {
    const Captions& c = GetParam();
    UseDummyAudioDriver();
    Log::SetEcho(false);
    // Forced before the world and the window are built, so their captions come up in this language
    // from the start.
    SystemLanguage::Force(c.language);
    RegisterGameTypes();
    World world;
    TempDataDir data;
    Platform::SetDataDir(data.path);
    ASSERT_TRUE(UserDBManager::InitForTests(data.path)) << UserDBManager::openError;

    GameObject* managerObject = GameObject::Create("WindowManager", nullptr, true);
    // The canvas, as in the scene: the window's layout is anchored to its edges.
    managerObject->transform().SetAnchorMin({0, 0});
    managerObject->transform().SetAnchorMax({1, 1});
    managerObject->transform().SetSizeDelta({0, 0});
    auto* manager = managerObject->AddComponent<WindowManager>();
    // The prefab goes under the stretched manager object, since its layout depends on the parent's
    // edges.
    GameObject* windowObject = Instantiate("Prefabs/GameWindow", managerObject);
    ASSERT_NE(windowObject, nullptr);
    auto* window = windowObject->GetComponent<GameWindow>();
    // The window list and, below, the controller's recognizer and window are wired by hand before
    // the first frame runs.
    manager->windows.push_back(window);
    GameObject* controllerObject = GameObject::Create("GameController");
    auto* recognizer = controllerObject->AddComponent<GestureRecognizer>();
    auto* controller = controllerObject->AddComponent<GameController>();
    controller->recognizer = recognizer;
    controller->gameWindow = window;

    // The start waits behind the shroud (each frame up to a frame's time) until a worker has
    // read the level and rasterised its pictures.
    for (int i = 0; i < 240 && !controller->currentLevel; ++i) world.Step(Frame);
    ASSERT_TRUE(controller->currentLevel);
    EXPECT_EQ(controller->CurrentLevelIndex(), 1);
    EXPECT_EQ(window->currentLongLevelText->text, c.level1);
    // Loading the level does not remove the shroud at once; half a second is enough for it to be
    // switched off.
    world.StepSeconds(0.5f);
    EXPECT_FALSE(window->whiteShroud->activeSelf());

    // Inactive triggers are collected as well, so a part of the level that is still hidden cannot
    // hold back the win.
    for (DrawnTrigger* t : controller->currentLevel->GetComponentsInChildren<DrawnTrigger>(true))
        if (!t->Complete()) t->SetComplete();
    world.StepSeconds(3.f);
    ASSERT_TRUE(window->buttonNextLevel->activeInHierarchy());
    EXPECT_EQ(window->currentWinLevelText->text, c.passed);
    EXPECT_EQ(labelOf(window->buttonNextLevel.get()), c.next);
    EXPECT_FALSE(window->buttonWatchAd->activeSelf());
    // This win leaves the video button hidden. It is shown for one frame only to read its caption,
    // then hidden again so the press below meets the window as the win left it.
    window->buttonWatchAd->SetActive(true);
    world.Step(Frame);
    EXPECT_EQ(labelOf(window->buttonWatchAd.get()), c.watchVideo);
    window->buttonWatchAd->SetActive(false);

    // The two frames inside the press are enough for level 2 to be current, with its title shown
    // and the win widget gone.
    press(world, window->buttonNextLevel.get());
    EXPECT_EQ(controller->CurrentLevelIndex(), 2);
    EXPECT_EQ(window->currentLongLevelText->text, c.level2);
    EXPECT_FALSE(window->completeWidget->activeSelf());
    SystemLanguage::Force("");
}

// The generator names each case after its language, which works because gtest accepts only
// letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Languages, ShippedGameWindow,
                         ::testing::Values(Captions{"English", "Level 1", "Level 1 passed!", "Next",
                                                    "Watch video", "Level 2"},
                                           Captions{"French", "Niveau 1", "Niveau 1 réussi !",
                                                    "Suivant", "Voir la vidéo", "Niveau 2"}),
                         [](const auto& info) { return std::string(info.param.language); });

}  // namespace
}  // namespace pp
