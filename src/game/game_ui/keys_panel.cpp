/*
 * Connects the game window's key, hint and skip buttons to rewarded videos, dialogs, the player
 * table and the level controller. The panel holds only a reference to the window; widgets and
 * flags live there, and both button bindings and reward callbacks go through the window's own
 * methods. The hint and skip handlers do nothing once the level is complete. Both ways of skipping
 * meet in OnSkipLevelAfterAd: the video way after its reward, the key way after RemoveKey has
 * succeeded.
 */
#include "game/game_ui/keys_panel.h"

#include <string>

#include "engine/log.h"
#include "engine/render/sprite.h"
#include "engine/resources.h"
#include "game/boot/audio_settings.h"
#include "game/boot/game_settings.h"
#include "game/db/user_db_manager.h"
#include "game/game_ui/game_window.h"
#include "game/game_ui/game_window_animation.h"
#include "game/game_ui/hint_widget.h"
#include "game/game_ui/need_more_keys_widget.h"
#include "game/game_ui/skip_level_widget.h"
#include "game/game_ui/widget_switch.h"
#include "game/level/base_level.h"
#include "game/level/drawn_trigger.h"
#include "game/level/game_controller.h"
#include "game/locale/locale_service.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_service.h"

namespace pp {

namespace {

template <class T>
T* widgetOf(const Ref<GameObject>& object) {
    GameObject* o = object.get();
    return o ? o->GetComponent<T>() : nullptr;
}

// Also false when there is no controller or level, so passing this test doesn't prove that either
// exists; code that needs them checks again.
bool levelComplete() {
    GameController* controller = GameController::instance.get();
    BaseLevel* level = controller ? controller->currentLevel.get() : nullptr;
    return level && level->complete;
}

// A rewarded video through the advert manager; false when none is ready (the manager then
// shows the not-ready notice) or there is no manager.
bool rewardedVideo(const std::string& source, std::function<void()> reward) {
    if (AdsManager* ads = AdsManager::Instance.get())
        return ads->ShowVideo(true, source, std::move(reward));
    Log::Warning("No advert manager: the rewarded video " + source + " cannot play");
    return false;
}

// The solved picture of the current level (its level-list icon), the hint dialog's second step.
Sprite solvedPictureOfCurrentLevel() {
    GameController* controller = GameController::instance.get();
    if (!controller) return {};
    const std::string path = "LevelIcons/" + GameController::LevelName(controller->LevelIndex());
    // A level without an icon gives an empty sprite, and the hint dialog is still shown with it.
    if (!Resources::Exists(path)) return {};
    return Sprite::Load(path);
}

}  // namespace

void KeysPanel::BindButtons() {
    GameWindow& w = _window;
    w.BindButton(w.buttonWatchAd, &GameWindow::OnButtonShowRewardVideoForKeys);
    w.BindButton(w.buttonGetKeys, &GameWindow::OnButtonShowRewardVideoForKeys);
    w.BindButton(w.buttonHint, &GameWindow::OnButtonHintClicked);
    w.BindButton(w.watchedAdIcon, &GameWindow::OnShowHintButtonClicked);
    w.BindButton(w.buttonSkip, &GameWindow::OnButtonSkipLevelClicked);
    w.BindButton(w.buttonSkipForVideo, &GameWindow::OnButtonSkipClicked);
    // A reference that is already set is kept. If none is found either, OnVideoRewarded credits
    // the keys without the flight.
    if (!w.gameWindowAnimation) w.gameWindowAnimation = w.GetComponent<GameWindowAnimation>();
}

void KeysPanel::AddKey(int count) {
    if (UserTable* user = UserDBManager::user.get()) user->AddKey(count);
}

void KeysPanel::AddKeyAndShowHint(int count) {
    AddKey(count);
    GameController* controller = GameController::instance.get();
    if (BaseLevel* level = controller ? controller->currentLevel.get() : nullptr)
        level->ShowHint(false);
}

void KeysPanel::OnVideoRewarded() {
    const int count = GameSettings::Instance().addKeyForReward;
    // The flight may end after the window is gone, so the callback holds a weak handle and falls
    // back to the player table. That way the earned keys are still credited.
    Ref<GameWindow> self(&_window);
    auto credit = [self](int keys) {
        if (GameWindow* w = self.get())
            w->AddKey(keys);
        else if (UserTable* user = UserDBManager::user.get())
            user->AddKey(keys);
    };
    // With an animation the credit is left to LaunchFlyKey; crediting here as well would pay the
    // reward twice.
    if (GameWindowAnimation* animation = _window.gameWindowAnimation.get())
        animation->LaunchFlyKey(count, credit);
    else
        credit(count);
}

// This reward is the hint itself, with no keys added. It also shows the skip container, sets the
// completion panel's skipIntAdAfterLevel flag and hides the video-hint icon, which stops
// OnShowHintButtonClicked from playing another video while it stays hidden.
void KeysPanel::OnVideoRewardedAndShowHint() {
    GameController* controller = GameController::instance.get();
    if (BaseLevel* level = controller ? controller->currentLevel.get() : nullptr)
        level->ShowHint(false);
    if (GameObject* skip = _window.skipContainer.get()) skip->SetActive(true);
    _window.completionPanel.skipIntAdAfterLevel = true;
    if (GameObject* icon = _window.watchedAdIcon.get()) icon->SetActive(false);
}

// The reward callbacks hold the window by a weak handle: a video outlives nothing it pays.
void KeysPanel::ShowHintVideoAd() {
    Ref<GameWindow> self(&_window);
    rewardedVideo("add_key_hint", [self] {
        if (GameWindow* w = self.get()) w->OnVideoRewardedAndShowHint();
    });
}

// Pays keys, not a skip: the reward goes to OnVideoRewarded, so the player has to choose the skip
// again afterwards. The video that skips directly is the one in OnButtonSkipClicked.
void KeysPanel::ShowLevelSkipVideoAd() {
    Ref<GameWindow> self(&_window);
    rewardedVideo("add_key_level_skip", [self] {
        if (GameWindow* w = self.get()) w->OnVideoRewarded();
    });
}

bool KeysPanel::ShowOpenPencilSkinVideoAd(std::function<void()> onRewardPencilOpen,
                                          int /*pencilId*/) {
    // The caller's callback is passed on unwrapped, without the weak window handle used elsewhere,
    // so whatever it captures must still be valid when the reward arrives.
    return rewardedVideo("open_pencil_skin", std::move(onRewardPencilOpen));
}

void KeysPanel::OnButtonShowRewardVideoForKeys() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    Ref<GameWindow> self(&_window);
    const bool started = rewardedVideo("add_key_after_level", [self] {
        if (GameWindow* w = self.get()) w->OnVideoRewarded();
    });
    // The button goes away only if a video really started; otherwise it stays for another try.
    if (started)
        if (GameObject* button = _window.buttonWatchAd.get()) button->SetActive(false);
}

void KeysPanel::OnShowHintButtonClicked() {
    if (levelComplete()) return;
    GameObject* icon = _window.watchedAdIcon.get();
    // The icon's own active state is the guard here: once the reward has hidden it, further calls
    // end at this line.
    if (!icon || !icon->activeSelf()) return;
    AudioSettings::PlaySound(SoundTypes::TapButton);
    ShowHintVideoAd();
}

void KeysPanel::OnShowAdButtonClicked() {
    if (levelComplete()) return;
    AudioSettings::PlaySound(SoundTypes::TapButton);
    Ref<GameWindow> self(&_window);
    // This dialog leads to the hint video; the needMoreKeysWidget dialog in OnConfirmSkipLevel has
    // the same type but leads to the video for keys.
    if (auto* dialog = widgetOf<NeedMoreKeysWidget>(_window.getMoreKeysWidget))
        dialog->Show([self] {
            if (GameWindow* w = self.get()) w->ShowHintVideoAd();
        });
}

void KeysPanel::OnButtonSkipClicked() {
    if (levelComplete()) return;
    AudioSettings::PlaySound(SoundTypes::TapButton);
    // The skip dialog's video choice closes the dialog on the way.
    if (GameObject* dialog = _window.skipLevelWidget.get()) dialog->SetActive(false);
    Ref<GameWindow> self(&_window);
    rewardedVideo("skip_level", [self] {
        if (GameWindow* w = self.get()) w->OnSkipLevelAfterAd();
    });
}

void KeysPanel::OnConfirmSkipLevel() {
    UserTable* user = UserDBManager::user.get();
    // RemoveKey both tests and pays: when it returns false nothing is skipped and the dialog
    // offers a video instead. A missing player table takes the same path.
    if (!user || !user->RemoveKey(GameSettings::Instance().skipCostInKeys)) {
        Ref<GameWindow> self(&_window);
        if (auto* dialog = widgetOf<NeedMoreKeysWidget>(_window.needMoreKeysWidget))
            dialog->Show([self] {
                if (GameWindow* w = self.get()) w->ShowLevelSkipVideoAd();
            });
        return;
    }
    OnSkipLevelAfterAd();
}

// Takes no keys itself, so a caller must have settled the price, by keys or by video, beforehand.
void KeysPanel::OnSkipLevelAfterAd() {
    GameController* controller = GameController::instance.get();
    if (!controller) return;
    if (UserTable* user = UserDBManager::user.get()) {
        UserRecord& player = user->Current();
        // The saved count rises by at most one per skip and only while it is behind the level's
        // index: at index 5, a count of 4 becomes 5 and a count of 5 stays. Replaying an earlier
        // level and skipping it therefore adds nothing.
        if (player.levelCompleteCount.GetValue() < controller->CurrentLevelIndex()) {
            player.levelCompleteCount = player.levelCompleteCount.GetValue() + 1;
            player.Save();
            if (auto* analytics = Analytics::AnalyticsService::instance.get())
                analytics->LevelCompleteCount(player.levelCompleteCount.GetValue());
        }
    }
    _window.ReloadLevelList();
    // The name and both events have to be taken before NextLevel, because they read the level,
    // mistakes, start type and hint flag of the one being skipped.
    const std::string levelName = "level_" + std::to_string(controller->LevelIndex());
    if (auto* analytics = Analytics::AnalyticsService::instance.get()) {
        analytics->LevelSkip("normal", levelName);
        analytics->LevelFinish("normal", 0, 0, "skip", controller->errorCount, levelName,
                               controller->CurrentLevelIndex(), controller->startType,
                               controller->hintUsed);
    }
    controller->NextLevel();
    controller->LoadCurrentLevel();
}

void KeysPanel::OnButtonHintClicked() {
    if (levelComplete()) return;
    GameController* controller = GameController::instance.get();
    UserTable* user = UserDBManager::user.get();
    UserHelpLevelTable* help = UserDBManager::userHelpLevel.get();
    if (!controller || !user) return;
    const int cost = GameSettings::Instance().hintCostInKeys;
    const bool taken = help && help->GetHelp(controller->LevelIndex()) != 0;
    // Keys matter only for a level's first hint. With a cost of 3 and 2 keys, an untouched level
    // leads to the video offer, while one with a recorded hint opens the dialog. This method
    // compares the balance but removes no keys; the cost is handed to the dialog.
    if (!taken && user->Current().keyCount.GetValue() < cost) {
        // Returns before the tap sound below, since OnShowAdButtonClicked plays its own.
        OnShowAdButtonClicked();
        return;
    }
    AudioSettings::PlaySound(SoundTypes::TapButton);
    auto* dialog = widgetOf<HintWidget>(_window.hintWidget);
    if (!dialog) return;
    const LocaleService& locale = LocaleService::Instance();
    dialog->Show(cost, locale.GetString("hint_points"), locale.GetString("hint_picture"), Sprite(),
                 solvedPictureOfCurrentLevel());
    // Reached only if the dialog exists, so the hint points don't appear without it.
    ShowCurrentLevelHint();
}

// The dialog that led here counted the hint.
void KeysPanel::ShowCurrentLevelHint() {
    GameController* controller = GameController::instance.get();
    BaseLevel* level = controller ? controller->currentLevel.get() : nullptr;
    if (!level) return;
    auto triggers = level->gestureTriggers();
    for (auto& trigger : triggers)
        if (trigger && !trigger->Complete()) trigger->ShowHint(false);
}

void KeysPanel::OnButtonSkipLevelClicked() {
    if (levelComplete()) return;
    AudioSettings::PlaySound(SoundTypes::TapButton);
    Ref<GameWindow> self(&_window);
    if (auto* dialog = widgetOf<SkipLevelWidget>(_window.skipLevelWidget))
        dialog->Show(GameSettings::Instance().skipCostInKeys, [self] {
            if (GameWindow* w = self.get()) w->OnConfirmSkipLevel();
        });
}

}  // namespace pp
