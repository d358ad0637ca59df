/*
 * Runs what follows a won level as one timed sequence on the game window's behaviour.
 * OnLevelComplete reports the win, checks whether the rating dialog is due and starts
 * ShowCompleteWidget, which shows the panel, has the controller pick the next level and finally
 * reveals the button that loads it. The widgets belong to the window; this class keeps only the
 * win counter, the rating flag and the handle of the latest sequence, from which RatingDialogAhead
 * answers.
 */
#include "game/game_ui/completion_panel.h"

#include <cmath>

#include "engine/fx/particle_system.h"
#include "engine/transform.h"
#include "game/boot/audio_settings.h"
#include "game/boot/game_settings.h"
#include "game/boot/u_random.h"
#include "game/db/user_db_manager.h"
#include "game/game_ui/game_window.h"
#include "game/game_ui/level_finish_report.h"
#include "game/game_ui/pre_complete_widget.h"
#include "game/game_ui/prepare_to_show.h"
#include "game/game_ui/rate_us_rule.h"
#include "game/game_ui/widget_switch.h"
#include "game/game_ui/window_adverts.h"
#include "game/level/game_controller.h"
#include "game/locale/locale_service.h"
#include "game/locale/text_format.h"

namespace pp {

void CompletionPanel::BindButtons() {
    _window.BindButton(_window.buttonNextLevel, &GameWindow::OnButtonNextLevelClicked);
}

void CompletionPanel::ShowCaption(int position) {
    SetTextOf(_window.currentWinLevelText,
              TextFormat::Format(LocaleService::Instance().GetString("level_passed"), position));
}

void CompletionPanel::Hide() {
    if (PreCompleteWidget* p = _window.preCompleteWidget.get()) p->gameObject()->SetActive(false);
    SetShown(_window.completeWidget, false);
    if (ParticleSystem* particles = _window.winnerParticleSystem.get())
        particles->gameObject()->SetActive(false);
    _window.noticePanel.PlaceConnectionNotice();
}

void CompletionPanel::PrepareShow() {
    // Half a second in: the level's own first frames and pictures come first.
    constexpr int kFramesFirst = 30;
    // The 30 frames make half a second at the 60 frames per second that GameLoader sets as the
    // target.
    if (_window.completeWidget)
        _window.StartSequence(PrepareWidgetToShow(_window.completeWidget, kFramesFirst));
}

void CompletionPanel::OnLevelComplete() {
    if (GameController* controller = GameController::instance.get())
        SendLevelFinish(*controller, 1, static_cast<int>(std::lround(controller->gameTime)), "win");
    // The rating dialog, when due, opens after delayToComplete: it is made ready meanwhile.
    ++_wins;
    // This first check only prepares the dialog and sets the flag. The sequence asks IsRateUsDue
    // again after its delay, and that second answer decides whether the dialog opens.
    _rateUsAhead = _window.rateUsWidget && IsRateUsDue();
    if (_rateUsAhead) _window.StartSequence(PrepareWidgetToShow(_window.rateUsWidget));
    _sequence = _window.StartSequence(ShowCompleteWidget());
    _window.ReloadLevelList();
}

Sequence CompletionPanel::ShowCompleteWidget() {
    GameWindow& w = _window;
    // A copy, because _wins may grow while this sequence waits. If a second win arrives meanwhile,
    // this sequence still holds 1 while _wins is 2, so its ratingPassed call leaves the later
    // win's flag set.
    const int win = _wins;
    SetShown(w.buttonNextLevel, false);
    SetShown(w.buttonWatchAd, false);
    if (GameObject* left = w.leftButtonPosition.get()) {
        GameObject* right = w.rightButtonPosition.get();
        // An even chance decides which side the next-level button takes; the advert button gets
        // the other. If one of the places is missing, the button meant for it stays where it was.
        const bool nextOnLeft = URandom::core().value() <= 0.5f;
        GameObject* nextPlace = nextOnLeft ? left : right;
        GameObject* adPlace = nextOnLeft ? right : left;
        if (nextPlace && w.buttonNextLevel)
            w.buttonNextLevel->transform().SetPosition(nextPlace->transform().position());
        if (adPlace && w.buttonWatchAd)
            w.buttonWatchAd->transform().SetPosition(adPlace->transform().position());
    }
    // The last level of the order, played in order: the player is told they have seen every
    // level before the random replays begin.
    if (FinishedTheOrder())
        SetTextOf(w.currentWinLevelText, LocaleService::Instance().GetString("all_levels_played"));
    AudioSettings::PlaySound(SoundTypes::Victory);
    SetShown(w.completeWidget, true);
    w.noticePanel.PlaceConnectionNotice();  // keeps the connection notice in the clear
    if (ParticleSystem* particles = w.winnerParticleSystem.get()) {
        particles->gameObject()->SetActive(true);
        particles->Play(true);
    }

    // All the steps above happen together, without a frame between them, so the panel appears with
    // its buttons already placed and its final caption set.
    co_await WaitSeconds{w.delayToComplete};

    AudioSettings::PlaySound(SoundTypes::PreComplete);
    if (PreCompleteWidget* p = w.preCompleteWidget.get()) p->Init();
    // The next level is chosen here, well before the button appears, because the button's handler
    // only loads whatever level is current. FinishedTheOrder has to be asked before this call, as
    // it judges the level just won by the controller's current index.
    if (GameController* controller = GameController::instance.get()) controller->NextLevel();

    if (IsRateUsDue()) {
        ShowRateUsWidget();
        // Without a dialog object nothing is shown, and the sequence goes straight on instead of
        // waiting.
        if (IsShown(w.rateUsWidget)) {
            WaitUntil closed{[&w] { return !IsShown(w.rateUsWidget); }};
            co_await closed;
        }
    }
    // Reached whether or not a dialog opened, so the flag cannot hold back the rank popup for the
    // rest of the sequence.
    ratingPassed(win);

    if (skipIntAdAfterLevel) {
        // Cleared on use, so one hint video spares the pause and the advert request for one
        // completion only.
        skipIntAdAfterLevel = false;
    } else {
        co_await WaitSeconds{w.delayToAds};
        WindowAdverts::RequestInterstitial("after_level");
        co_await WaitSeconds{DelayNextButtonAfterAds};
    }
    SetShown(w.buttonNextLevel, true);
    SetShown(w.buttonWatchAd, false);
}

// In random play the answer is false even on the last level, so the message is not repeated during
// replays.
bool CompletionPanel::FinishedTheOrder() {
    GameController* controller = GameController::instance.get();
    UserTable* user = UserDBManager::user.get();
    if (!controller || !user || user->Current().randomLevel) return false;
    const int length = static_cast<int>(GameSettings::Instance().levelOrders.size());
    // The index is compared with the length itself, not length - 1: with 50 levels the answer is
    // true at index 50. An empty order is never finished.
    return length > 0 && controller->CurrentLevelIndex() == length;
}

bool CompletionPanel::IsRateUsDue() {
    UserTable* user = UserDBManager::user.get();
    // Both tables are needed; before the databases are up, or after they are shut down, the dialog
    // is simply not due.
    if (!user || !UserDBManager::userCompleteLevel) return false;
    const UserRecord& player = user->Current();
    return RateUsRule::IsDue(UserDBManager::userCompleteLevel->Count(), player.isRateGame,
                             player.showRateUsDateTime, player.tableCreateTime, DateTime::Now());
}

void CompletionPanel::ShowRateUsWidget() {
    // The showing is recorded only when there is a dialog to show.
    GameObject* dialog = _window.rateUsWidget.get();
    if (!dialog) return;
    if (UserTable* user = UserDBManager::user.get()) {
        UserRecord& player = user->Current();
        // The showing is saved before the dialog opens, so it counts even if the player closes the
        // dialog without rating. Only the date is kept, without the time of day.
        player.showRateUsDateTime = DateTime::Now().Date();
        player.Save();
    }
    dialog->SetActive(true);
}

bool CompletionPanel::RatingDialogAhead() const {
    // A sequence stopped before its dialog (the window was left) leaves nothing ahead.
    return (_rateUsAhead && _sequence.IsRunning()) || IsShown(_window.rateUsWidget);
}

void CompletionPanel::HideRateUsWidget() {
    SetShown(_window.rateUsWidget, false);
}

void CompletionPanel::OnButtonNextLevelClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (GameController* controller = GameController::instance.get()) controller->LoadCurrentLevel();
}

}  // namespace pp
