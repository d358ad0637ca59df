// The game controller owns the level flow: which position of the level order is current,
// loading its level into the game window, timing it, counting errors and hints, recording its
// completion and choosing the next position (in order, then at random among positions not yet
// loaded in this run).
//
// Positions count from 1 in GameSettings::levelOrders; the level number of a position is its
// entry, and a position beyond the order maps to the order's length + 1 (which loads the
// fallback level "Levels/Level0000"). Level resources are "Levels/Level" + four digits.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/sequence.h"
#include "game/level/game_states.h"

namespace pp {

class BaseLevel;
class BaseWindow;
class GestureRecognizer;
class LevelHost;

class GameController : public Behaviour {
  public:
    static constexpr const char* FallbackLevelName = "Level0000";

    static Ref<GameController> instance;
    // The last pointer position in world space (the game window writes and reads it).
    static Vector3 touchWorldPosition;

    GameStates gameState = GameStates::BeforeGame;
    // Shared by every level; each level replaces its pattern list when it starts.
    Ref<GestureRecognizer> recognizer;
    // The window that hosts the levels (the game window, a LevelHost).
    Ref<BaseWindow> gameWindow;
    Ref<BaseLevel> currentLevel;

    Action onLevelClear;
    Action onLevelComplete;
    Action onLevelBeginLoad;
    Action onLevelLoaded;
    Action onError;
    Action onLevelLoadError;
    BoolAction onSetTopPanelActive;

    float gameTime = 0;  // seconds in InGame on the current level
    int errorCount = 0;
    std::string startType;  // "new_game", "repeat_game" or "replay_game"
    int hintUsed = 0;

    // The level host behind gameWindow, or null.
    LevelHost* levelHost() const;

    // The level number of the current position.
    int LevelIndex() const;
    // The current position (from 1; 0 or less: none yet).
    int CurrentLevelIndex() const { return _levelIndex; }
    // The level number of any position.
    static int LevelNumberOf(int position);
    // "Level0007" for level number 7.
    static std::string LevelName(int levelNumber);

    void LoadLevel(int number);
    void LoadCurrentLevel();
    // Starts reading the current position's level and rasterising its pictures on a worker, so
    // that a LoadCurrentLevel once the preparation is done builds it without doing either in
    // the frame (the start waits for it behind the white shroud).
    void PrepareCurrentLevel();
    // The same for any position; false when there is nothing to wait for (its level is the
    // one read ahead for the next position already, or beyond the order).
    bool PrepareLevel(int position);
    // True unless a PrepareCurrentLevel is still running after waiting up to `limit` for it.
    bool WaitForCurrentLevel(std::chrono::milliseconds limit) const;
    void NextLevel();
    void LevelComplete();
    // Preloads the template of position `number` asynchronously (a timed sequence).
    static Sequence LoadNextLevelWithDelay(Ref<GameController> self, int number);
    void Error();
    void SetTopPanelActive(bool value);

    // --- read access for tests and tools ---
    const std::vector<int>& levelLoadedIndexes() const { return _levelLoadedIndexes; }
    const std::shared_ptr<const Prefab>& nextLevel() const { return _nextLevel; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    GameObject* levelContainer() const;
    GameObject* CreateLevel(const Prefab& prefab);
    void LoadFallbackLevel();

    int _levelIndex = 0;
    std::vector<int> _levelLoadedIndexes;
    std::shared_ptr<const Prefab> _nextLevel;
    std::shared_ptr<PrefabLoadRequest> _preparing;
};

}  // namespace pp
