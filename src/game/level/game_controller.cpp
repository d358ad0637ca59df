/*
 * Chooses, loads and records levels by their position in the order; a position is turned into a
 * level number and then into a prefab name. LoadLevel takes a prefab that was read ahead, or reads
 * it on the spot, and turns to the fallback level when that fails. LevelComplete records the win
 * and reads the next level ahead, while NextLevel only moves the position, so a load has to follow
 * it. Other parts learn of each stage through the events.
 */
#include "game/level/game_controller.h"

#include <algorithm>
#include <limits>
#include <typeindex>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/time.h"
#include "engine/ui/prefetch_rasters.h"
#include "game/boot/game_settings.h"
#include "game/boot/u_random.h"
#include "game/db/user_complete_level_table.h"
#include "game/db/user_db_manager.h"
#include "game/db/user_table.h"
#include "game/level/base_level.h"
#include "game/level/level_host.h"
#include "game/services/analytics_service.h"
#include "game/windows/base_window.h"
#include "game/windows/window_manager.h"

namespace pp {

Ref<GameController> GameController::instance;
Vector3 GameController::touchWorldPosition;

namespace {
bool gone(const Ref<GameController>& c) {
    return !c || c->IsDestroying();
}

// The position after `position`; a stored position at the end of int (which loads the fallback
// level like any beyond the order) stays there instead of overflowing.
int nextPosition(int position) {
    return position < std::numeric_limits<int>::max() ? position + 1 : position;
}

int orderLength() {
    return static_cast<int>(GameSettings::Instance().levelOrders.size());
}

// The player record, or null (with an error) while the player database is not ready.
UserRecord* player() {
    if (UserDBManager::user) return &UserDBManager::user->Current();
    Log::Error("GameController: the player database is not ready");
    return nullptr;
}
int levelCompleteCount() {
    UserRecord* p = player();
    // Without a player record the count is 0, so LoadLevel takes a position of 1 or more for a new
    // game.
    return p ? p->levelCompleteCount.GetValue() : 0;
}
bool hasCompleteRecord(int levelNumber) {
    return UserDBManager::userCompleteLevel &&
           UserDBManager::userCompleteLevel->GetObjectById<UserCompleteLevelRecord>(levelNumber);
}
}  // namespace

int GameController::LevelNumberOf(int position) {
    const auto& orders = GameSettings::Instance().levelOrders;
    int length = static_cast<int>(orders.size());
    // With an order of 50 entries, position 3 gives the entry at index 2, and position 51 gives
    // 51.
    if (position > length) return length + 1;
    // Positions start at 1; a position of 0 or less has no entry and maps like one beyond.
    if (position < 1) return length + 1;
    return orders[position - 1];
}

std::string GameController::LevelName(int levelNumber) {
    // Pads the number to four digits: 7 gives "Level0007". A longer number is kept whole.
    return fmt::format("Level{:04d}", levelNumber);
}

int GameController::LevelIndex() const {
    // Gives the level number at the current position, not the position itself, which is
    // _levelIndex.
    return LevelNumberOf(_levelIndex);
}

void GameController::Awake() {
    instance = this;
    gameState = GameStates::BeforeGame;
}

void GameController::OnDestroy() {
    // Clears the pointer only if it still names this controller, so a newer one that has taken
    // over stays reachable.
    if (instance == this) instance = nullptr;
}

void GameController::Update() {
    // The clock runs only during play; LevelComplete stops it by leaving InGame, and the next
    // successful load sets it back to 0.
    if (gameState == GameStates::InGame) gameTime += Time::deltaTime();
}

LevelHost* GameController::levelHost() const {
    // Null both when there is no window and when the window is not a LevelHost.
    return dynamic_cast<LevelHost*>(gameWindow.get());
}

GameObject* GameController::levelContainer() const {
    LevelHost* host = levelHost();
    GameObject* container = host ? host->LevelContainer() : nullptr;
    if (!container) Log::Error("GameController: the game window has no level container");
    return container;
}

GameObject* GameController::CreateLevel(const Prefab& prefab) {
    // Broken content ends in null here instead of an exception, which sends LoadLevel on to the
    // fallback level.
    try {
        GameObject* level = Instantiate(prefab, levelContainer());
        // Its pictures (a level can show a second one later) are made off the frame.
        if (level) PrefetchRasters(level->world(), *level);
        return level;
    } catch (const ContentError& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

void GameController::LoadFallbackLevel() {
    Log::Error(fmt::format("Level {} not found", LevelIndex()));
    std::shared_ptr<const Prefab> fallback;
    try {
        fallback = Resources::LoadPrefab(std::string("Levels/") + FallbackLevelName);
    } catch (const ContentError& e) {
        Log::Error(e.what());
    }
    GameObject* level = fallback ? CreateLevel(*fallback) : nullptr;
    if (!fallback)
        Log::Error(std::string("The fallback level Levels/") + FallbackLevelName + " is missing");
    // The fallback only sets currentLevel and raises the error event: onLevelLoaded is not raised,
    // and the player's last loaded level stays as it was.
    currentLevel = level ? level->GetComponent<BaseLevel>() : nullptr;
    onLevelLoadError.Raise();
}

void GameController::LoadLevel(int number) {
    // Set first, because LevelIndex and the checks below read the position from here.
    _levelIndex = number;
    BaseWindow* window = gameWindow.get();
    if (window && !window->gameObject()->activeInHierarchy())
        WindowManager::ShowWindow(std::type_index(typeid(*window)), true, false, {});

    hintUsed = 0;
    // currentLevel is replaced only later, so listeners are called before the new level exists.
    onLevelBeginLoad.Raise();

    const int levelNumber = LevelIndex();
    const std::string name = LevelName(levelNumber);
    Log::Info("Load level " + name);

    std::shared_ptr<const Prefab> prefab;
    // A position outside the order leaves the prefab null and so leads to the fallback level.
    // Inside it, the level read ahead after a win is tried first, then the prepared one, then a
    // direct read; the path comparison keeps a prefab of another level from being used.
    if (_levelIndex >= 1 && _levelIndex <= orderLength()) {
        if (_nextLevel && _nextLevel->path == "Levels/" + name) {
            prefab = _nextLevel;
        } else if (_preparing && _preparing->path() == "Levels/" + name) {
            // Waits only when the level is loaded before it was prepared.
            prefab = _preparing->prefab();
        } else {
            try {
                prefab = Resources::LoadPrefab("Levels/" + name);
            } catch (const ContentError& e) {
                Log::Error(e.what());
            }
        }
    }
    // The request is dropped whether or not it was used; a prefab taken from it lives on through
    // the shared pointer.
    _preparing.reset();
    if (!prefab) {
        LoadFallbackLevel();
        return;
    }

    GameObject* level = CreateLevel(*prefab);
    if (!level) {
        LoadFallbackLevel();
        return;
    }
    // A completion record decides first. Without one, and with 4 levels completed, position 5 is a
    // new game and position 3 a repeated one.
    if (hasCompleteRecord(levelNumber))
        startType = "replay_game";
    else if (_levelIndex > levelCompleteCount())
        startType = "new_game";
    else
        startType = "repeat_game";
    Log::Info("Start type " + startType);
    if (auto* analytics = Analytics::AnalyticsService::instance.get())
        analytics->LevelStart("normal", "level_" + std::to_string(levelNumber), _levelIndex,
                              startType);
    currentLevel = level->GetComponent<BaseLevel>();
    if (!currentLevel) Log::Error("Level " + name + ": its root has no BaseLevel");

    gameTime = 0;
    gameState = GameStates::InGame;
    if (UserRecord* p = player()) {
        // Stores the position, not the level number, since LoadCurrentLevel passes it back to
        // LoadLevel. It is reached only after the level was built.
        p->lastLoadedLevel = SafeInt(number);
        p->Save();
    }
    errorCount = 0;
    // Each position is listed once, because NextLevel compares the length of this list with that
    // of the order.
    if (std::find(_levelLoadedIndexes.begin(), _levelLoadedIndexes.end(), _levelIndex) ==
        _levelLoadedIndexes.end())
        _levelLoadedIndexes.push_back(_levelIndex);
    // Raised last, so listeners find the level, the start type and the counters already set.
    onLevelLoaded.Raise();
}

void GameController::LoadCurrentLevel() {
    int number = _levelIndex;
    // A position of 0 or less means that none has been chosen yet; the saved one is used, or 1
    // without a player record.
    if (number <= 0) {
        UserRecord* p = player();
        number = p ? p->lastLoadedLevel.GetValue() : 1;
        _levelIndex = number;
    }
    LoadLevel(number);
}

void GameController::PrepareCurrentLevel() {
    int number = _levelIndex;
    if (number <= 0) {
        UserRecord* p = player();
        // Same choice as in LoadCurrentLevel, but _levelIndex is left alone because nothing is
        // loaded yet.
        number = p ? p->lastLoadedLevel.GetValue() : 1;
    }
    PrepareLevel(number);
}

bool GameController::PrepareLevel(int position) {
    // The fallback level (beyond the order) is small and read when it is needed.
    if (position < 1 || position > orderLength()) return false;
    const std::string path = "Levels/" + LevelName(LevelNumberOf(position));
    // False means there is nothing to wait for, as the prefab is already held; true means a
    // request is under way, and asking again for the same path keeps that request.
    if (_nextLevel && _nextLevel->path == path) return false;
    if (_preparing && _preparing->path() == path) return true;
    // The pictures shown later are made by the background worker once the level is built.
    _preparing = Resources::LoadPrefabAsync(path, true);
    return true;
}

bool GameController::WaitForCurrentLevel(std::chrono::milliseconds limit) const {
    // True at once when nothing is being prepared.
    return !_preparing || _preparing->WaitDone(limit);
}

void GameController::NextLevel() {
    const int length = orderLength();
    UserRecord* p = player();
    if (!p) return;
    const int completed = p->levelCompleteCount.GetValue();
    // While levels of the order are still uncompleted the position moves on in sequence; after
    // that, positions are drawn at random.
    if (completed < length) {
        // The flag is set below, once the whole order is completed. Finding it set here ends the
        // random run and takes the position from the completed count.
        if (p->randomLevel) {
            p->randomLevel = false;
            _levelIndex = completed;
        } else {
            _levelIndex = nextPosition(_levelIndex);
        }
        return;
    }
    // Once every position has been loaded, the list is emptied to begin a new round; otherwise the
    // search below would find no free position.
    if (static_cast<int>(_levelLoadedIndexes.size()) >= length) _levelLoadedIndexes.clear();
    // The draw starts at 0 and positions at 1, hence the added 1.
    _levelIndex = URandom::gameplay().Range(0, length) + 1;
    // Step past positions loaded in this run; at most one full turn round the order.
    for (int i = 0; i < length && std::find(_levelLoadedIndexes.begin(), _levelLoadedIndexes.end(),
                                            _levelIndex) != _levelLoadedIndexes.end();
         ++i) {
        ++_levelIndex;
        // Wraps round at the end: with 5 positions, 4 and 5 loaded and 4 drawn, the steps go 4, 5,
        // 6 and then 1.
        if (_levelIndex > length) _levelIndex = 1;
    }
    // Saved by the load that follows.
    p->randomLevel = true;
}

void GameController::LevelComplete() {
    // Reads ahead the position that follows in sequence. If NextLevel picks another one, LoadLevel
    // sees that the path differs and reads the right level itself.
    WindowManager::Host(this)->StartSequence(
        LoadNextLevelWithDelay(this, nextPosition(_levelIndex)));
    gameState = GameStates::AfterGame;
    if (UserDBManager::userCompleteLevel)
        UserDBManager::userCompleteLevel->SetCompleteLevel(LevelIndex(), gameTime, "");
    else
        Log::Error(
            "GameController: the player database is not ready; the completion is not recorded");
    // Comes after the completion is recorded, so listeners can already find it in the player
    // database.
    onLevelComplete.Raise();
}

Sequence GameController::LoadNextLevelWithDelay(Ref<GameController> self, int number) {
    const int levelNumber = LevelNumberOf(number);
    const std::string name = LevelName(levelNumber);
    // There is no prefab to read ahead beyond the end of the order.
    if (number > orderLength()) co_return;
    auto request = Resources::LoadPrefabAsync("Levels/" + name);
    while (!request->isDone()) co_await WaitFrame{};
    if (gone(self)) co_return;
    // Only keeps the prefab for LoadLevel; the level on screen is not touched. A request without a
    // result leaves the earlier prefab in place.
    if (auto prefab = request->prefab()) self->_nextLevel = prefab;
}

void GameController::Error() {
    // Counted before the event, so listeners read the new total.
    ++errorCount;
    onError.Raise();
}

void GameController::SetTopPanelActive(bool value) {
    onSetTopPanelActive.Raise(value);
}

}  // namespace pp
