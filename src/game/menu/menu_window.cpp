/*
 * Runs the main menu: its buttons toggle panels, start the game or go back, and a card shows the
 * player's rank. Awake binds the buttons once, while OnEnable reloads the lists, subscribes to
 * level, key and daily reward events, and then fills the key count and the card; OnDisable
 * detaches. The back button and a swipe to the right share goBack, which closes an open list
 * before it leaves the menu. The hint icon is flipped together with the IQ list, shop and daily
 * reward buttons, so code that closes such a panel has to keep the icon in step.
 */
#include "game/menu/menu_window.h"

#include <cmath>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/boot/audio_settings.h"
#include "game/boot/game_settings.h"
#include "game/db/user_db_manager.h"
#include "game/db/user_table.h"
#include "game/game_ui/daily_reward_widget.h"
#include "game/game_ui/game_window.h"
#include "game/game_ui/game_window_animation.h"
#include "game/game_ui/iq_level_list_widget.h"
#include "game/game_ui/iq_level_presenter.h"
#include "game/level/game_controller.h"
#include "game/locale/locale_service.h"
#include "game/locale/localized_item.h"
#include "game/locale/text_format.h"
#include "game/windows/collection_scroller.h"
#include "game/windows/iq_collection_scroller.h"
#include "game/windows/window_manager.h"
#include "platform/input/finger_input.h"

namespace pp {
namespace {

// Reads the object's own active flag, not whether its parents are active; a missing object is
// ignored.
void flip(const Ref<GameObject>& o) {
    if (GameObject* g = o.get()) g->SetActive(!g->activeSelf());
}

// The handlers capture the menu, so it is passed along as their owner. A button that is not set in
// the layout is skipped.
template <class Handler>
void bindClick(MenuWindow* menu, const Ref<Button>& b, Handler handler) {
    if (Button* button = b.get()) button->onClick.AddOwned(menu, handler);
}

}  // namespace

void MenuWindow::Awake() {
    bindButtons();
}

void MenuWindow::bindButtons() {
    // Binding twice would run each handler twice per click, and a toggled panel would open and
    // close again at once.
    if (_bound) return;
    _bound = true;
    bindClick(this, buttonPlay, [this] { StartGame(true); });
    bindClick(this, buttonShowLevels, [this] { OnButtonShowLevelsClicked(); });
    bindClick(this, buttonShowIQLevels, [this] { OnButtonShowIQLevelsClicked(); });
    bindClick(this, buttonShop, [this] { OnButtonShop(); });
    bindClick(this, buttonDailyReward, [this] { OnButtonDailyReward(); });
    bindClick(this, buttonSettings, [this] { OnButtonSettings(); });
    bindClick(this, buttonBack, [this] { OnButtonBack(); });
    // Closed by its own button, a panel whose menu button flips the hint icon flips it back.
    bindClick(this, buttonCloseShop, [this] {
        AudioSettings::PlaySound(SoundTypes::TapButton);
        if (GameObject* shop = shopWidget.get(); shop && shop->activeSelf()) {
            flip(hintIcon);
            shop->SetActive(false);
        }
    });
    bindClick(this, buttonCloseIQLevels, [this] {
        AudioSettings::PlaySound(SoundTypes::TapButton);
        if (GameObject* list = iqLevelListWidget.get(); list && list->activeSelf()) {
            flip(hintIcon);
            list->SetActive(false);
        }
    });
    // Leaves the hint icon alone, because the button that opens the level list does not flip it
    // either.
    bindClick(this, buttonCloseLevels, [this] {
        AudioSettings::PlaySound(SoundTypes::TapButton);
        DisableLevelWidget();
    });
}

// Closes at most one list per call and tells goBack whether the step back has been used up.
bool MenuWindow::closeOpenList() {
    // The IQ list is drawn above the level list, so it is the one a player sees and closes first.
    if (GameObject* list = iqLevelListWidget.get(); list && list->activeSelf()) {
        flip(hintIcon);
        list->SetActive(false);
        return true;
    }
    if (GameObject* list = levelListWidget.get(); list && list->activeSelf()) {
        list->SetActive(false);
        return true;
    }
    return false;
}

// Brings up the game window before asking the controller to load the level; without a controller
// the window is still shown. The sound is left out when the game starts without a tap, as after
// the daily reward closes.
void MenuWindow::StartGame(bool sound) {
    if (sound) AudioSettings::PlaySound(SoundTypes::TapButton);
    WindowManager::ShowWindow<GameWindow>(true, false);
    if (GameController* c = GameController::instance.get()) c->LoadCurrentLevel();
}

void MenuWindow::OnButtonShowLevelsClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    flip(levelListWidget);
}

void MenuWindow::OnButtonSettings() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (GameWindow::showSettingsWindow)
        GameWindow::showSettingsWindow();
    else
        Log::Warning("MenuWindow: there is no settings window to show");
}

void MenuWindow::OnButtonShowIQLevelsClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    flip(hintIcon);
    flip(iqLevelListWidget);
}

void MenuWindow::OnButtonShop() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    flip(hintIcon);
    flip(shopWidget);
}

void MenuWindow::OnButtonDailyReward() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    flip(hintIcon);
    DailyRewardWidget* daily = dailyRewardWidget.get();
    if (!daily) return;
    GameObject* panel = daily->gameObject();
    panel->SetActive(!panel->activeSelf());
    // The panel has just been toggled, so this runs only for a click that opened it, not for one
    // that closed it.
    if (panel->activeSelf()) daily->Show(true);
}

void MenuWindow::OnAdNotReadyWidget() {
    flip(adNotReadyWidget);
}

void MenuWindow::OnButtonBack() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    goBack();
}

// With both lists open, the first step back closes the IQ list, the second the level list, and the
// third reaches the window manager.
void MenuWindow::goBack() {
    if (closeOpenList()) return;
    WindowManager::OnBackButtonClicked();
    // Back on the game window, its level is the one left: the cover the menu put over it goes,
    // as it goes when a level loads.
    if (auto* gw = dynamic_cast<GameWindow*>(WindowManager::CurrentWindow()))
        gw->shroudPanel.FadeOutIfShown();
}

// With an animation, the keys are added when it calls back with a count; without one they are
// added at once. The callback holds a reference instead of a bare pointer, so if the menu is gone
// by then the keys still reach the player record.
void MenuWindow::OnKeyAdded(int amount) {
    if (GameWindowAnimation* animation = hintAnimation.get())
        animation->LaunchFlyKey(amount, [self = Ref<MenuWindow>(this)](int count) {
            if (MenuWindow* m = self.get())
                m->AddKey(count);
            else if (UserDBManager::user)
                UserDBManager::user->AddKey(count);
        });
    else
        AddKey(amount);
}

void MenuWindow::AddKey(int amount) {
    if (UserDBManager::user) UserDBManager::user->AddKey(amount);
}

// Reads the stored total instead of adding up changes, so it can be called at any time, including
// on enable, when changes made while the menu was unsubscribed must be caught up.
void MenuWindow::OnKeyChangeCount() {
    if (Text* t = keyCountText.get(); t && UserDBManager::user)
        t->SetText(std::to_string(UserDBManager::user->Current().keyCount.GetValue()));
}

void MenuWindow::DisableLevelWidget() {
    if (GameObject* g = levelListWidget.get(); g && g->activeSelf()) g->SetActive(false);
}

void MenuWindow::OnDailyRewardClose() {
    // A player who has not finished a level yet goes straight into the game.
    if (UserDBManager::userCompleteLevel &&
        UserDBManager::userCompleteLevel->GetObjectIds().empty())
        StartGame(false);
}

void MenuWindow::Start() {
    if (DailyRewardWidget* daily = dailyRewardWidget.get()) daily->Show(false);
}

void MenuWindow::OnEnable() {
    // The lists sit on objects inside their panels. The IQ list loads before the card is
    // filled: loading it fills the rank records' text ids that the card reads.
    if (GameObject* g = levelListWidget.get())
        if (auto* list = g->GetComponentInChildren<CollectionScroller>(true)) list->LoadData();
    if (GameObject* g = iqLevelListWidget.get()) {
        if (auto* list = g->GetComponentInChildren<IQCollectionScroller>(true)) list->LoadData();
        // A panel left open keeps the player's rank in view after the reload.
        if (auto* widget = g->GetComponent<IQLevelListWidget>(); widget && g->activeSelf())
            widget->JumpToCurrentRank();
    }
    if (IQLevelPresenter* presenter = iQLevelPresenter.get()) presenter->LoadRanks();
    if (GameObject* g = shopWidget.get())
        if (auto* list = g->GetComponentInChildren<IQCollectionScroller>(true)) list->LoadData();

    if (GameController* c = GameController::instance.get())
        c->onLevelBeginLoad.Add(this, &MenuWindow::DisableLevelWidget);
    if (UserDBManager::user)
        UserDBManager::user->onChangeKeyCount.Add(this, &MenuWindow::OnKeyChangeCount);
    if (DailyRewardWidget* daily = dailyRewardWidget.get())
        daily->OnWidgetClose.Add(this, &MenuWindow::OnDailyRewardClose);
    // Tells OnDisable that there are subscriptions to remove.
    _subscribed = true;

    OnKeyChangeCount();
    fillCard();
    if (GameWindow* gw = WindowManager::GetWindowInstance<GameWindow>()) gw->ActivateWhiteShroud();

    // A finger already down when the menu opens must not trigger a swipe; only a new touch allows
    // one.
    _canSwipe = false;
    FingerInput::onFingerDown.Add(this, &MenuWindow::onFingerDown);
    FingerInput::onGesture.Add(this, &MenuWindow::onGesture);
}

// Does nothing without a presenter or rank records, so the card then keeps what it showed before.
void MenuWindow::fillCard() {
    IQLevelPresenter* presenter = iQLevelPresenter.get();
    if (!presenter) return;
    const std::vector<IQLevelData>& levels = presenter->LevelData();
    if (levels.empty()) return;
    // Ranks past the end use the last record: with 5 records, a rank of 7 gives index 4.
    const int index = std::min(presenter->GetPlayerIQLevel(), static_cast<int>(levels.size()) - 1);
    const IQLevelData& record = levels[index];
    const LocaleService& locale = LocaleService::Instance();
    if (Image* image = currentLevelImage.get()) image->sprite = record.levelSprite;
    // levelIdx counts from zero while the card counts from one, so index 0 is shown as 1.
    if (Text* t = currentLevelNumber.get())
        t->SetText(
            TextFormat::Format(locale.GetString(record.levelNumberText), record.levelIdx + 1));
    if (Text* t = currentLevelName.get()) t->SetText(locale.GetString(record.levelName));
    Text* next = nextLevelRequired.get();
    // On the last rank there is no next requirement to read, so the line is hidden and
    // levels[index + 1] is not touched.
    if (index + 1 >= static_cast<int>(levels.size())) {
        if (next) next->gameObject()->SetActive(false);
        return;
    }
    if (next) {
        // An earlier fill may have hidden this line, so it has to be switched on again.
        next->gameObject()->SetActive(true);
        // The levels still to win, counted as the rank is (completed-level records, not the
        // skip-raised count): the next rank comes when the count plus one meets its
        // requirement, the figure the rank popup shows too.
        const int missing =
            levels[index + 1].requirementLevelNumber - IQLevelPresenter::CompletedLevels() - 1;
        // With a requirement of 20 and 12 completed levels, the figure shown is 20 - 12 - 1 = 7.
        next->SetText(
            TextFormat::Format(locale.GetString(presenter->LevelsToNextIQLevel()), missing));
    }
    // Writes the looked-up text straight to the control, bypassing the item's values and format.
    if (Text* t = playText.get())
        if (auto* item = t->gameObject()->GetComponent<LocalizedItem>())
            t->SetText(locale.GetString(item->stringId));
}

void MenuWindow::OnDisable() {
    // The finger handlers come off before the early returns below, so they are removed in every
    // case.
    FingerInput::onFingerDown.Remove(this, &MenuWindow::onFingerDown);
    FingerInput::onGesture.Remove(this, &MenuWindow::onGesture);
    _canSwipe = false;
    if (!_subscribed) return;
    _subscribed = false;
    // While the scene ends the controller may be gone first; nothing is left to detach then.
    GameController* c = GameController::instance.get();
    if (!c) return;
    c->onLevelBeginLoad.Remove(this, &MenuWindow::DisableLevelWidget);
    if (UserDBManager::user)
        UserDBManager::user->onChangeKeyCount.Remove(this, &MenuWindow::OnKeyChangeCount);
    if (DailyRewardWidget* daily = dailyRewardWidget.get())
        daily->OnWidgetClose.Remove(this, &MenuWindow::OnDailyRewardClose);
}

void MenuWindow::onFingerDown(const Finger&) {
    _canSwipe = true;
}

// Only a drag to the right counts, since delta.x is compared with its sign. If the threshold were
// 100, a delta of (120, -40) would go back, while (120, -150) is mostly vertical and (-120, 0)
// points left, so both are ignored.
void MenuWindow::onGesture(const std::vector<Finger>& fingers) {
    if (!_canSwipe) return;
    const Vector2 delta = FingerInput::GetScreenDelta(fingers);
    if (delta.x > static_cast<float>(GameSettings::Instance().deltaSwipeForWindows) &&
        std::fabs(delta.x) > std::fabs(delta.y)) {
        // Cleared before going back, so the rest of the same drag cannot take a second step; the
        // next finger down sets it again.
        _canSwipe = false;
        goBack();
    }
}

}  // namespace pp
