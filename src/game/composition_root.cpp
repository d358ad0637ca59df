#include "game/composition_root.h"

#include <algorithm>
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/log.h"
#include "game/boot/audio_settings.h"
#include "game/boot/game_settings.h"
#include "game/db/user_complete_level_table.h"
#include "game/db/user_db_manager.h"
#include "game/db/user_table.h"
#include "game/drawing/pencil_draw_sound.h"
#include "game/game_loader.h"
#include "game/game_ui/game_window.h"
#include "game/game_ui/window_adverts.h"
#include "game/level/base_level.h"
#include "game/level/game_controller.h"
#include "game/locale/locale_service.h"
#include "game/menu/menu_window.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_service.h"
#include "game/services/yandex_metrica_provider.h"
#include "game/windows/collection_scroller.h"
#include "game/windows/level_flow.h"
#include "game/windows/progress_backup.h"
#include "game/windows/settings_window.h"
#include "game/windows/window_manager.h"
#include "platform/device_info.h"
#include "platform/gesture/drawing_area.h"
#include "platform/haptics/haptics.h"

namespace pp {
namespace {

// The player record once the player database has finished loading, else null. Reading a
// record before that would create it.
UserRecord* readyPlayer() {
    if (!UserDBManager::WasInited() || !UserDBManager::user) return nullptr;
    return &UserDBManager::user->Current();
}

}  // namespace

void ConnectSubsystems() {
#ifdef __GLIBC__
    // Pictures are large blocks made and freed as levels come and go: keep every block of a
    // quarter megabyte or more in its own mapping, returned to the system when freed (glibc
    // otherwise raises this threshold after the first such free and keeps freed pictures in
    // its heap, so the resident size only grows).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    // --- the player's settings reach the rooms below the database ---
    // Sound is on while the game boots, before the player record exists.
    AudioSettings::isSoundOn = [] {
        UserRecord* player = readyPlayer();
        return !player || player->isSound;
    };
    // Vibration waits for the player record.
    Haptics::isEnabled = [] {
        UserRecord* player = readyPlayer();
        return player && player->isVibration;
    };
    // Music stays off until the player record says otherwise.
    AdsManager::isMusicOn = [] {
        UserRecord* player = readyPlayer();
        return player && player->isMusic;
    };

    // --- locale -> the font style of the ground floor ---
    GameSettings::currentLanguage = [] {
        if (!LocaleService::HasInstance()) return std::string("EN");
        const LocaleService& locale = LocaleService::Instance();
        return locale.GetLanguageCode(locale.CurrentLanguage()).value_or("EN");
    };

    // --- database -> analytics: the milestones of completed levels (5, 10, 20, 30) ---
    UserCompleteLevelTable::reportLevelCompleteCount = [](int count) {
        if (auto* analytics = Analytics::AnalyticsService::instance.get())
            analytics->LevelCompleteCount(count);
    };

    // --- level play -> analytics: the internet probe starts once the controller exists ---
    Analytics::AnalyticsService::gameControllerExists = [] {
        return static_cast<bool>(GameController::instance);
    };
    // --- database and device -> the metrics provider's user profile ---
    Analytics::YandexMetricaProvider::playerReady = [] {
        UserRecord* player = readyPlayer();
        return player && player->firstInitDone;
    };
    Analytics::YandexMetricaProvider::deviceIdentifier = [] {
        return DeviceInfo::UniqueIdentifier();
    };

    // --- windows -> the in-game screen: the scene opens on the game window, behind its white
    // shroud that the window fades once the first level is loaded ---
    WindowManager::showStartWindow = [] {
        if (GameWindow* window = WindowManager::GetWindowInstance<GameWindow>())
            window->ActivateWhiteShroud();
        WindowManager::ShowWindow<GameWindow>(true, false, {});
    };

    // --- windows -> level play: the level list reads and sets the controller's position ---
    LevelFlow::currentPosition = [] {
        GameController* controller = GameController::instance.get();
        return controller ? controller->CurrentLevelIndex() : 0;
    };
    LevelFlow::loadPosition = [](int position) {
        if (GameController* controller = GameController::instance.get())
            controller->LoadLevel(position);
    };
    LevelFlow::preparePosition = [](int position) {
        GameController* controller = GameController::instance.get();
        return controller && controller->PrepareLevel(position);
    };
    LevelFlow::prepared = [] {
        GameController* controller = GameController::instance.get();
        return !controller || controller->WaitForCurrentLevel(std::chrono::milliseconds(0));
    };

    // --- adverts <-> the boot's music and the game window ---
    // A rewarded video mutes the scene's music (the loader's source) while it plays.
    AdsManager::setMusicEnabled = [](bool on) {
        GameLoader* loader = GameLoader::instance;
        if (AudioSource* music = loader ? loader->music.get() : nullptr) music->SetEnabled(on);
    };
    AdsManager::showAdNotReady = [] {
        if (GameWindow* window = WindowManager::GetWindowInstance<GameWindow>())
            window->ShowAdNotReadyWidget();
        else
            Log::Warning("Advert not ready, and there is no game window to say so");
    };
    // The game window's before-level wait asks the advert manager.
    WindowAdverts::isInterstitialReady = [] {
        AdsManager* ads = AdsManager::Instance.get();
        return ads && ads->IsIntVideoReady();
    };

    // --- windows -> the music, the drawing sound, the settings window and a restore ---
    // The music switch mutes the same source as a rewarded video does.
    SettingsWindow::setMusicEnabled = AdsManager::setMusicEnabled;
    SettingsWindow::soundSwitched = [](bool on) { PencilDrawSound::onSoundSwitch.Raise(on); };
    SettingsWindow::relaxedSwitched = [](bool relaxed) {
        GameController* gc = GameController::instance.get();
        BaseLevel* level = gc ? gc->currentLevel.get() : nullptr;
        if (!level) return;
        const float score = GameSettings::Instance().AcceptanceScore(relaxed);
        for (DrawingArea* area : level->GetComponentsInChildren<DrawingArea>(true))
            area->scoreToAccept = score;
    };
    GameWindow::showSettingsWindow = [] { WindowManager::ShowWindow<SettingsWindow>(); };
    // A restored backup replaces the whole player record: the screen shows its keys, levels,
    // music and language, and the game goes on at its last level.
    ProgressBackup::restored = [] {
        UserTable* user = UserDBManager::user.get();
        if (!user) return;
        const UserRecord& player = user->Current();
        user->onChangeKeyCount.Raise();
        if (SettingsWindow::setMusicEnabled) SettingsWindow::setMusicEnabled(player.isMusic);
        if (player.language && !player.language->empty())
            LocaleService::Instance().SetLanguage(*player.language);
        if (GameWindow* window = WindowManager::GetWindowInstance<GameWindow>())
            if (CollectionScroller* list = window->GetComponentInChildren<CollectionScroller>(true))
                list->LoadData();
        if (GameController* gc = GameController::instance.get())
            gc->LoadLevel(std::max(1, player.lastLoadedLevel.GetValue()));
    };
    // The game window's home button shows the main menu, which sits above the game window.
    GameWindow::showMenuWindow = [] { WindowManager::ShowWindow<MenuWindow>(true, false); };
}

}  // namespace pp
