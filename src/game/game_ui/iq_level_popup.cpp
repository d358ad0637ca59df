/*
 * Fills the rank popup and the badge, and runs the popup as a sequence that waits on two flags.
 * _popUpDue covers the wait for a rating dialog and _popUpEnabled the time the popup is open;
 * close clears both, which ends whichever wait is running. ChangeResultData updates popup and
 * badge together, while PrepareShow fills only the popup, so after it the badge still needs
 * ChangeResultData to take the new rank.
 */
#include "game/game_ui/iq_level_popup.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/fx/particle_system.h"
#include "engine/render/raster_prefetch.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/boot/audio_settings.h"
#include "game/game_ui/button_binding.h"
#include "game/game_ui/game_window.h"
#include "game/game_ui/iq_level_presenter.h"
#include "game/game_ui/prepare_to_show.h"
#include "game/level/game_controller.h"
#include "game/locale/locale_service.h"
#include "game/locale/text_format.h"
#include "game/windows/window_manager.h"

namespace pp {

void IQLevelPopup::Awake() {
    BindButton(this, buttonClose, &IQLevelPopup::DisablePopup);
}

void IQLevelPopup::Start() {
    if (GameController* controller = GameController::instance.get())
        controller->onLevelBeginLoad.Add(this, &IQLevelPopup::close);
}

void IQLevelPopup::OnDestroy() {
    // The controller is looked up again because it may already be gone; while it lives, the
    // handler must be removed so that the event doesn't call a destroyed popup.
    if (GameController* controller = GameController::instance.get())
        controller->onLevelBeginLoad.Remove(this, &IQLevelPopup::close);
}

void IQLevelPopup::OnEnable() {
    // The badge stays hidden under an open popup.
    if (_popUpEnabled) showBadge(false);
}

void IQLevelPopup::showBadge(bool value) {
    if (Image* i = iqLevelImage.get()) i->gameObject()->SetActive(value);
    if (Text* t = iqLevelNumber.get()) t->gameObject()->SetActive(value);
}

const IQLevelData* IQLevelPopup::fillPopup(IQLevelPresenter& presenter) {
    // This has to come before the rank is read: levelIdx and levelNumberText used below are
    // written by it.
    presenter.LoadRanks();  // fills the ranks' indexes and text ids
    _currentLevelIdx = presenter.GetPlayerIQLevel();
    const auto& ranks = presenter.LevelData();
    // An index outside the table, as with an empty one, returns null before any widget is touched,
    // and both callers then stop.
    if (_currentLevelIdx < 0 || _currentLevelIdx >= static_cast<int>(ranks.size())) return nullptr;
    const IQLevelData& rank = ranks[_currentLevelIdx];
    if (Image* i = popUpImage.get()) i->sprite = rank.levelSprite;
    const LocaleService& locale = LocaleService::Instance();
    if (Text* t = popUpNewLevelNumber.get())
        t->SetText(TextFormat::Format(locale.GetString(rank.levelNumberText), rank.levelIdx + 1));
    if (Text* t = popUpLevelText.get()) t->SetText(locale.GetString(rank.levelName));
    if (Text* t = nextLevelRequired.get()) {
        // Cleared first, so the last rank, which has no next one, doesn't keep the text of an
        // earlier fill.
        t->SetText("");
        if (_currentLevelIdx + 1 < static_cast<int>(ranks.size())) {
            // With a next requirement of 20 and 15 completed levels, the text gets 20 - 15 - 1 =
            // 4.
            const int missing = ranks[_currentLevelIdx + 1].requirementLevelNumber -
                                IQLevelPresenter::CompletedLevels() - 1;
            t->SetText(
                TextFormat::Format(locale.GetString(presenter.LevelsToNextIQLevel()), missing));
        }
    }
    return &rank;
}

void IQLevelPopup::ChangeResultData(IQLevelPresenter& presenter) {
    const IQLevelData* rank = fillPopup(presenter);
    if (!rank) return;
    if (Image* i = iqLevelImage.get()) i->sprite = rank->levelSprite;
    if (Text* t = iqLevelNumber.get())
        t->SetText(TextFormat::Format(LocaleService::Instance().GetString(rank->levelNumberText),
                                      rank->levelIdx + 1));
}

void IQLevelPopup::PrepareShow(IQLevelPresenter& presenter) {
    const IQLevelData* rank = fillPopup(presenter);
    GameObject* p = popUp.get();
    if (!rank || !p) return;
    WindowManager::Host(this)->StartSequence(PrepareWidgetToShow(p));
    // The badge takes the new rank when the popup closes: its picture is made meanwhile.
    if (Image* badge = iqLevelImage.get()) {
        // The job is sized in screen pixels, so the badge's canvas size is multiplied by the
        // canvas scale: a width of 33 at scale 1.5 is 49.5 and rounds to 50.
        const Rect r = badge->drawRect();
        const float scale = Camera::CanvasScale(gameObject()->world());
        RasterPrefetch::Job job;
        if (rank->levelSprite.RasterJobForSize(static_cast<int>(std::lround(r.width * scale)),
                                               static_cast<int>(std::lround(r.height * scale)),
                                               job))
            RasterPrefetch::PrepareInBackground({job});
    }
}

void IQLevelPopup::StartPopup() {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    StartSequence(ShowPopup());
}

bool IQLevelPopup::ratingDialogAhead() const {
    const GameWindow* window = GetComponentInParent<GameWindow>();
    return window && window->RatingDialogAhead();
}

Sequence IQLevelPopup::ShowPopup() {
    // Set before the wait so that close can cancel a popup that hasn't opened yet.
    _popUpDue = true;
    if (ratingDialogAhead()) {
        // The wait ends either when the rating dialog is out of the way or when close clears
        // _popUpDue; the test after it tells the two apart.
        WaitUntil rated{[this] { return !_popUpDue || !ratingDialogAhead(); }};
        co_await rated;
        if (!_popUpDue) co_return;  // closed meanwhile: the next level began to load
    }
    _popUpDue = false;
    if (GameObject* p = popUp.get()) p->SetActive(true);
    showBadge(false);
    if (ParticleSystem* particles = winnerParticleSystem.get()) {
        particles->gameObject()->SetActive(true);
        particles->Play(true);
    }
    // Must be true before the wait below starts, or that wait would end at once and hide the popup
    // again.
    _popUpEnabled = true;
    WaitUntil closed{[this] { return !_popUpEnabled; }};
    co_await closed;
    showBadge(true);
    if (GameObject* p = popUp.get()) p->SetActive(false);
}

void IQLevelPopup::DisablePopup() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    close();
}

// Shared by the close button and the level-load event, and harmless when nothing is open. A
// running ShowPopup wakes up later and repeats the same badge and popup changes, with the same
// result.
void IQLevelPopup::close() {
    _popUpDue = false;
    _popUpEnabled = false;
    // Also when the popup's sequence was stopped (the window was left meanwhile).
    showBadge(true);
    if (GameObject* p = popUp.get()) p->SetActive(false);
}

}  // namespace pp
