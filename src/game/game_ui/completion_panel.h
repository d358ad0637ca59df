// The game window's answer to a won level: the completion panel with the victory sound and
// particles, after delayToComplete the pre-completion burst and the choice of the next level,
// the rating dialog when it is due (waiting until it closes), then, unless a hint video was
// watched in this level, delayToAds, the "after_level" advert request and half a second, and
// finally the next-level button. The sequence runs on the window's behaviour, so it stops when
// the window is deactivated.
#pragma once

#include "engine/sequence.h"

namespace pp {

class GameWindow;

class CompletionPanel {
  public:
    static constexpr float DelayNextButtonAfterAds = 0.5f;  // seconds

    explicit CompletionPanel(GameWindow& window) : _window(window) {}

    void BindButtons();
    // The completion panel's caption for sequence position `position`.
    void ShowCaption(int position);
    // Hides the completion panel, the pre-completion widget and the win particles.
    void Hide();

    // A level has been loaded: the panel, shown in the frame after its win, is made ready to
    // draw while the level is played.
    void PrepareShow();
    void OnLevelComplete();
    Sequence ShowCompleteWidget();
    // Whether the completion sequence shows the rating dialog now.
    static bool IsRateUsDue();
    // Whether the level just won is the last of the level order, reached in order.
    static bool FinishedTheOrder();
    void ShowRateUsWidget();
    void HideRateUsWidget();
    // Whether the rating dialog is open, or due later in the running completion sequence.
    // The rank popup waits while this holds, so that the two dialogs open one after the other.
    bool RatingDialogAhead() const;
    void OnButtonNextLevelClicked();

    // Set by the hint video (the next-level button then comes without the advert pause);
    // consumed by the next completion.
    bool skipIntAdAfterLevel = false;

  private:
    GameWindow& _window;
    // Set at the win when the rating dialog is due; cleared once that win's sequence has passed
    // the dialog. A sequence of an earlier win, still running after the player chose another
    // level from the list, leaves a later win's flag alone.
    bool _rateUsAhead = false;
    int _wins = 0;
    SequenceHandle _sequence;  // the latest win's sequence
    void ratingPassed(int win) {
        if (win == _wins) _rateUsAhead = false;
    }
};

}  // namespace pp
