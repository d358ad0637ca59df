/*
 * Drives the objects of the top panel through the GameWindow it was given, which owns them. Button
 * clicks are bound to the window's methods, not to this class. The restart and level list handlers
 * go on to the game controller, where the level is loaded. Missing layout objects are passed over,
 * so each part works without the others.
 */
#include "game/game_ui/top_panel.h"

#include "engine/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/text.h"
#include "game/boot/audio_settings.h"
#include "game/boot/game_settings.h"
#include "game/db/user_db_manager.h"
#include "game/game_ui/game_window.h"
#include "game/game_ui/level_finish_report.h"
#include "game/game_ui/widget_switch.h"
#include "game/game_ui/window_adverts.h"
#include "game/level/base_level.h"
#include "game/level/game_controller.h"
#include "game/locale/locale_service.h"
#include "game/locale/text_format.h"

namespace pp {

void TopPanel::BindButtons() {
    _window.BindButton(_window.buttonRestart, &GameWindow::OnButtonResetClicked);
    _window.BindButton(_window.buttonLevels, &GameWindow::OnButtonShowLevelsClicked);
    _window.BindButton(_window.buttonSettings, &GameWindow::OnButtonSettings);
}

void TopPanel::ShowCaptions(int position) {
    if (Text* t = _window.currentLongLevelText.get()) GameSettings::ApplyFontStyle(*t, true, false);
    // The short text is the bare number; the long one puts the same number into the localised
    // "level_number" format.
    SetTextOf(_window.currentLevelText, std::to_string(position));
    SetTextOf(_window.currentLongLevelText,
              TextFormat::Format(LocaleService::Instance().GetString("level_number"), position));
}

void TopPanel::ClearCaptions() {
    SetTextOf(_window.currentLevelText, "");
    SetTextOf(_window.currentLongLevelText, "");
}

void TopPanel::SetTopPanelActive(bool value) {
    if (GraphicRaycaster* r = _window.topPanelGraphicRaycaster.get()) r->SetEnabled(value);
    // While the buttons ignore touches they show it: they fade to DisabledAlpha.
    for (const Ref<GameObject>* control : {&_window.buttonRestart, &_window.buttonLevels,
                                           &_window.buttonSettings, &_window.buttonGetKeys}) {
        GameObject* o = control->get();
        if (!o) continue;
        // A button without a CanvasGroup gets one on the first call; later calls find that one and
        // only change its alpha.
        CanvasGroup* group = o->GetComponent<CanvasGroup>();
        if (!group) group = o->AddComponent<CanvasGroup>();
        group->alpha = value ? 1.f : DisabledAlpha;
    }
}

void TopPanel::OnChangeKeyCount() {
    UserTable* user = UserDBManager::user.get();
    // Without a player table the counter keeps the text it had.
    if (!user) return;
    const int keys = user->Current().keyCount.GetValue();
    SetTextOf(_window.keyCountText, keys <= 0 ? std::string("ad") : std::to_string(keys));
}

void TopPanel::OnButtonResetClicked() {
    GameController* controller = GameController::instance.get();
    if (!controller) return;
    // A won level cannot be restarted: its completion is already on the way to the controller.
    if (BaseLevel* level = controller->currentLevel.get(); level && level->complete) return;
    AudioSettings::PlaySound(SoundTypes::TapButton);
    // Comes before the reload, because LoadCurrentLevel leads to LoadLevel, which resets the hint
    // and error counts and the start type in this controller.
    SendLevelFinish(*controller, 0, 0, "restart");
    controller->LoadCurrentLevel();
}

void TopPanel::OnButtonShowLevelsClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    SetShown(_window.pensil, false);
    GameObject* list = _window.levelListWidget.get();
    if (!list) return;
    // The same button opens and closes the list, so the state after the toggle decides what
    // follows.
    list->SetActive(!list->activeSelf());
    const bool shown = list->activeSelf();
    // The level hides behind an open list.
    if (GameObject* container = _window.levelContainer.get();
        container && container->transform().childCount() > 0)
        container->transform().GetChild(0)->gameObject()->SetActive(!shown);
    // Opening ends here; the steps below belong to closing.
    if (shown) return;
    _window.PrepareLevelListToOpen();
    GameController* controller = GameController::instance.get();
    // With 50 positions in the order, 51 lies beyond it and closing the list starts again at
    // position 1, while 50 keeps its level.
    if (controller && controller->CurrentLevelIndex() >
                          static_cast<int>(GameSettings::Instance().levelOrders.size()))
        controller->LoadLevel(1);
    WindowAdverts::RequestInterstitial("hide_level_list");
}

void TopPanel::OnButtonSettings() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (GameWindow::showSettingsWindow)
        GameWindow::showSettingsWindow();
    else
        Log::Warning("GameWindow: there is no settings window to show");
}

}  // namespace pp
