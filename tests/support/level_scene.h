// A minimal game scene for level-flow tests: a window manager with the game window (its level
// container, tutorial hand and white shroud), the game controller with the shared recogniser.
// Build it inside a fresh World after RegisterGameTypes(); the manager starts on the first
// frame (Start registers the windows and shows the game window). Unless `gameWindowRuns`, the
// game window's behaviour is disabled: it keeps its fields but does not start, so it neither
// loads the current level nor reacts to the controller's events, and the test drives the flow.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/world.h"
#include "game/game_ui/game_window.h"
#include "game/level/base_level.h"
#include "game/level/drawn_trigger.h"
#include "game/level/game_controller.h"
#include "game/windows/window_manager.h"
#include "platform/gesture/gesture_recognizer.h"

namespace pp {

struct LevelScene {
    WindowManager* manager = nullptr;
    GameWindow* gameWindow = nullptr;
    GameObject* levelContainer = nullptr;
    GameObject* tutorialHand = nullptr;
    GameController* controller = nullptr;
    GestureRecognizer* recognizer = nullptr;
};

inline LevelScene BuildLevelScene(bool gameWindowRuns = false) {
    LevelScene s;
    GameObject* managerObject = GameObject::Create("WindowManager", nullptr, true);
    s.manager = managerObject->AddComponent<WindowManager>();
    GameObject* windowObject = GameObject::Create("GameWindow", managerObject, true);
    s.gameWindow = windowObject->AddComponent<GameWindow>();
    s.gameWindow->SetEnabled(gameWindowRuns);
    s.levelContainer = GameObject::Create("LevelContainer", windowObject, true);
    s.tutorialHand = GameObject::Create("TutorialHand", windowObject, true);
    s.tutorialHand->SetActive(false);
    GameObject* shroud = GameObject::Create("WhiteShroud", windowObject, true);
    shroud->SetActive(false);
    s.gameWindow->levelContainer = s.levelContainer;
    s.gameWindow->tutorialHand = s.tutorialHand;
    s.gameWindow->whiteShroud = shroud;
    s.manager->windows.push_back(s.gameWindow);

    GameObject* controllerObject = GameObject::Create("GameController");
    s.recognizer = controllerObject->AddComponent<GestureRecognizer>();
    s.controller = controllerObject->AddComponent<GameController>();
    s.controller->recognizer = s.recognizer;
    s.controller->gameWindow = s.gameWindow;
    return s;
}

// A drawn trigger for tests: the test completes it directly; it records its hint requests and,
// when first asked for a hint, builds `hintPoints` (local positions under the level root) as
// objects, hidden for the tutorial.
class TestDrawnTrigger : public DrawnTrigger {
  public:
    std::vector<Vector3> hintPoints;
    std::vector<bool> hintRequests;  // isTutorial of each ShowHint that built points
    int showHintCalls = 0;

    void ShowHint(bool isTutorial) override {
        ++showHintCalls;
        if (_shown) return;
        _shown = true;
        hintRequests.push_back(isTutorial);
        BaseLevel* level = GetComponentInParent<BaseLevel>();
        GameObject* root = level ? level->gameObject() : gameObject();
        for (Vector3 p : hintPoints) {
            GameObject* point = GameObject::Create("HintPoint", root);
            point->transform().SetLocalPosition(p);
            if (isTutorial) point->SetActive(false);
            _points.emplace_back(point);
        }
    }
    std::vector<GameObject*> HintPointObjects() const override {
        std::vector<GameObject*> out;
        for (auto& p : _points)
            if (p) out.push_back(p.get());
        return out;
    }

  private:
    bool _shown = false;
    std::vector<Ref<GameObject>> _points;
};

}  // namespace pp
