/*
 * Draws and animates a segmented progress bar from the count of completed levels. UpdateBeginEnd
 * derives the whole bar from that count and remembers it in _lastCompleteCount. OnLevelComplete
 * starts CompleteCurrentLevel, which compares the new count with the remembered one, fills the
 * segment at _currentLevelIndex and calls UpdateBeginEnd to catch up. The rank check that may open
 * the popup comes after that.
 */
#include "game/game_ui/iq_bar.h"

#include <algorithm>
#include <string>

#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/game_ui/iq_level_popup.h"
#include "game/game_ui/iq_level_presenter.h"
#include "game/level/game_controller.h"
#include "game/windows/window_manager.h"

namespace pp {

void IQBar::Start() {
    if (!presenter) presenter = GetComponent<IQLevelPresenter>();
    // A segment fills from its left end. Content cannot name an image's kind (the component's
    // own "type" key holds its type name), so a plain segment is made a filled one here.
    for (const Ref<Image>& segment : fillImages)
        if (Image* image = segment.get(); image && image->type == Image::Type::Simple) {
            image->type = Image::Type::Filled;
            image->fillMethod = Image::FillMethod::Horizontal;
            image->fillOrigin = 0;
        }
    UpdateBeginEnd();
    // The rank badge shows the player's rank from the start.
    if (IQLevelPresenter* p = presenter.get(); p && popup) popup->ChangeResultData(*p);
    if (GameController* controller = GameController::instance.get())
        controller->onLevelComplete.Add(this, &IQBar::OnLevelComplete);
}

// With 5 segments and 12 completed levels, block is 2, the ends read 10 and 15, and segments 0 and
// 1 are full; at 15 levels the ends read 15 and 20 and every segment is empty. The size is at
// least 1, so an empty segment list does not divide by zero.
void IQBar::UpdateBeginEnd() {
    const int count = IQLevelPresenter::CompletedLevels();
    const int size = std::max(1, static_cast<int>(fillImages.size()));
    _lastCompleteCount = count;
    const int block = count / size;
    if (Text* t = beginText.get()) t->SetText(std::to_string(size * block));
    if (Text* t = endText.get()) t->SetText(std::to_string(size * (block + 1)));
    _currentLevelIndex = count - block * size;
    for (int i = 0; i < static_cast<int>(fillImages.size()); ++i)
        setFill(i, i < _currentLevelIndex ? 1.f : 0.f);
}

void IQBar::setFill(int segment, float amount) {
    if (segment < 0 || segment >= static_cast<int>(fillImages.size())) return;
    if (Image* image = fillImages[segment].get()) image->fillAmount = amount;
}

void IQBar::setCircleScale(float scale) {
    if (GameObject* circle = endCircleTransform.get())
        circle->transform().SetLocalScale(Vector3(scale, scale, scale));
}

void IQBar::OnLevelComplete() {
    // A new rank opens the popup once the bar has filled: it is made ready meanwhile.
    IQLevelPresenter* p = presenter.get();
    // The count is compared before the sequence below starts, because that sequence updates the
    // remembered one; a replay prepares nothing.
    if (IQLevelPopup* dialog = popup.get();
        dialog && p && IQLevelPresenter::CompletedLevels() != _lastCompleteCount &&
        p->CheckIQLevelIncrease())
        dialog->PrepareShow(*p);
    WindowManager::Host(this)->StartSequence(CompleteCurrentLevel(this));
}

Sequence IQBar::CompleteCurrentLevel(Ref<IQBar> self) {
    // Tested again after each wait, since the bar may be destroyed while the sequence is
    // suspended.
    auto gone = [&self] { return !self || self->IsDestroying(); };
    if (gone()) co_return;
    if (IQLevelPresenter::CompletedLevels() == self->_lastCompleteCount) {
        self->UpdateBeginEnd();
        co_return;
    }
    // The first segment still empty, as the last UpdateBeginEnd left it.
    const int segment = self->_currentLevelIndex;
    float p = 0;
    while (p < 1) {
        p = std::min(1.f, p + Time::deltaTime() / std::max(1e-6f, self->fillTime));
        self->setFill(segment, p);
        co_await WaitFrame{};
        if (gone()) co_return;
    }
    if (segment + 1 == static_cast<int>(self->fillImages.size())) {
        const float half = std::max(1e-6f, self->animateTime);
        for (int phase = 0; phase < 2; ++phase) {
            p = 0;
            while (p < 1) {
                // The variable holds the whole pulse time, and the factor 2 gives each phase half
                // of it: with animateTime 0.5, 0.25 s up to animateScale and 0.25 s back to 1.
                p = std::min(1.f, p + 2 * Time::deltaTime() / half);
                const float up = 1 + (self->animateScale - 1) * p;
                const float down = self->animateScale + (1 - self->animateScale) * p;
                self->setCircleScale(phase == 0 ? up : down);
                if (p >= 1 && phase == 0) self->UpdateBeginEnd();
                co_await WaitFrame{};
                if (gone()) co_return;
            }
        }
    } else {
        self->UpdateBeginEnd();
    }
    self->openPopupOnNewRank();
}

void IQBar::openPopupOnNewRank() {
    IQLevelPresenter* p = presenter.get();
    IQLevelPopup* dialog = popup.get();
    if (!p || !dialog || !p->CheckIQLevelIncrease()) return;
    // The popup gets the presenter's current data before it starts.
    dialog->ChangeResultData(*p);
    dialog->StartPopup();
}

}  // namespace pp
