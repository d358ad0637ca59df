// A played game window: the level scene with the window running, its top panel, captions,
// pencil, completion panel and dialogs, a ready player database, English texts and three
// level templates of the test's own (Level0001..0003 in the order, Level0000 the fallback),
// each a level root with one drawn trigger that the test completes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/fx/particle_system.h"
#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/boot/audio_settings.h"
#include "game/boot/game_settings.h"
#include "game/db/user_db_manager.h"
#include "game/game_types.h"
#include "game/game_ui/game_window.h"
#include "game/game_ui/pre_complete_widget.h"
#include "game/game_ui/window_adverts.h"
#include "game/locale/locale_service.h"
#include "platform/platform.h"
#include "platform/system_language.h"
#include "support/dummy_audio.h"
#include "support/game_world.h"
#include "support/level_scene.h"
#include "support/temp_data_dir.h"

namespace pp {

class GameWindowFixture : public GameWorldTest {
  protected:
    void SetUp() override {
        SystemLanguage::Force("English");
        ASSERT_NO_FATAL_FAILURE(StartGameWorld({.playerDatabase = true, .gameWindowRuns = true}));
        buildLayout();
        // Settings and texts come from the game's own assets, the levels from the test's folder.
        LocaleService::Instance();
        GameSettings::Instance();
        world.Step(Frame);  // the manager shows the shroud and the window; the window starts

        oldRoot = Resources::Root();
        Resources::SetRoot(content.path);
        std::filesystem::create_directories(content.file("Levels"));
        for (int n : {0, 1, 2, 3}) writeLevel(n);
        GameSettings::Instance().levelOrders = {1, 2, 3};
        for (auto [ev, name] : {std::pair{&gc().onLevelBeginLoad, "beginLoad"},
                                std::pair{&gc().onLevelLoaded, "loaded"},
                                std::pair{&gc().onLevelLoadError, "loadError"}}) {
            const char* n = name;
            ev->Add([this, n] { events.push_back(n); });
        }
    }
    void TearDown() override {
        Resources::SetRoot(oldRoot);
        SystemLanguage::Force("");
    }

    void buildLayout() {
        GameObject* root = scene.gameWindow->gameObject();
        GameWindow& w = *scene.gameWindow;
        CanvasGroup* shroud = w.whiteShroud->AddComponent<CanvasGroup>();
        shroud->alpha = 0.3f;

        GameObject* top = GameObject::Create("TopPanel", root, true);
        w.topPanelGraphicRaycaster = top->AddComponent<GraphicRaycaster>();
        w.currentLevelText = GameObject::Create("LevelText", top, true)->AddComponent<Text>();
        w.currentLongLevelText =
            GameObject::Create("LongLevelText", top, true)->AddComponent<Text>();
        w.keyCountText = GameObject::Create("KeyCount", top, true)->AddComponent<Text>();
        w.buttonRestart = button("ButtonRestart", top);
        w.buttonLevels = button("ButtonLevels", top);
        eraseArea = GameObject::Create("EraseArea", top, true);
        eraseArea->transform().SetAnchorMin({0.5f, 0.5f});
        eraseArea->transform().SetAnchorMax({0.5f, 0.5f});
        eraseArea->transform().SetSizeDelta({200, 200});
        eraseArea->transform().SetAnchoredPosition({0, 700});
        w.deactivateEraseInTransforms = {eraseArea};

        GameObject* complete = GameObject::Create("CompletePanel", root, true);
        complete->SetActive(false);
        w.completeWidget = complete;
        w.currentWinLevelText = GameObject::Create("WinText", complete, true)->AddComponent<Text>();
        w.buttonNextLevel = button("ButtonNextLevel", complete);
        w.buttonWatchAd = button("ButtonWatchAd", complete);
        GameObject* pre = GameObject::Create("PreComplete", root, true);
        pre->SetActive(false);
        w.preCompleteWidget = pre->AddComponent<PreCompleteWidget>();
        w.preCompleteWidget->canvasGroup = pre->AddComponent<CanvasGroup>();
        GameObject* particles = GameObject::Create("WinParticles", root, true);
        particles->SetActive(false);
        w.winnerParticleSystem = particles->AddComponent<ParticleSystem>();

        w.levelListWidget = GameObject::Create("LevelList", root, true);
        w.rateUsWidget = GameObject::Create("RateUs", root, true);
        w.pensil = GameObject::Create("Pencil", root, true);
        w.pensilImage = w.pensil->AddComponent<Image>();
    }

    static GameObject* button(const char* name, GameObject* parent) {
        GameObject* b = GameObject::Create(name, parent, true);
        b->AddComponent<Image>();
        b->AddComponent<Button>();
        return b;
    }

    void writeLevel(int number) {
        std::string name = GameController::LevelName(number);
        std::ofstream(content.file("Levels/" + name + ".json"))
            << R"({"name": ")" + name + R"(", "rect": {"stretch": true},
                 "components": [{"type": "BaseLevel"}],
                 "children": [{"name": "T", "components": [{"type": "TestDrawnTrigger"}]}]})";
    }

    // Steps until the window's first level is loaded.
    void startPlaying() {
        // The start waits for a worker to read the level (each frame up to a frame's time).
        for (int i = 0; i < 240 && !gc().currentLevel; ++i) world.Step(Frame);
        ASSERT_TRUE(gc().currentLevel);
        world.Step(Frame);  // the level starts
        events.clear();
    }
    // Wins the current level the way play does: its trigger completes, one frame passes. A
    // level loaded in this frame first starts.
    void win() {
        world.Step(Frame);
        gc().currentLevel->GetComponentInChildren<TestDrawnTrigger>()->SetComplete();
        world.Step(Frame);
    }
    void click(const Ref<GameObject>& b) { b->GetComponent<Button>()->onClick.Raise(); }
    void movePointer(Vector2 worldPoint) {
        world.input().InjectMouseMove(Camera::WorldToScreen(worldPoint));
        world.Step(Frame);
    }
    void completeOtherLevels(int count) {
        for (int i = 0; i < count; ++i)
            UserDBManager::userCompleteLevel->SetCompleteLevel(100 + i, 5.f, "");
    }
    int countOf(const std::string& source) const {
        int n = 0;
        for (const auto& s : WindowAdverts::Requests()) n += s == source;
        return n;
    }

    GameWindow& window() { return *scene.gameWindow; }
    GameController& gc() { return *scene.controller; }
    UserRecord& player() { return UserDBManager::user->Current(); }
    std::string levelName() {
        BaseLevel* l = gc().currentLevel.get();
        return l ? l->gameObject()->name : "";
    }
    CanvasGroup& shroud() { return *window().whiteShroud->GetComponent<CanvasGroup>(); }

    TempDataDir content;
    std::string oldRoot;
    GameObject* eraseArea = nullptr;
    std::vector<std::string> events;
};

}  // namespace pp
