// The rating dialog: five stars, a rate button and a close button. Choosing star i highlights
// stars 0..i and enables the rate button; rating reports the stars to analytics, marks the
// player as having rated and closes; five stars also open the application's store page one
// frame later (from the window manager's behaviour, so it survives the dialog closing).
// Closing without rating reports 0 and may be offered again.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/sequence.h"

namespace pp {

class Button;

class RateUsWidget : public Behaviour {
  public:
    static constexpr const char* ShowReasonFormat = "after_{}_levels";

    std::vector<Ref<GameObject>> stars;        // the highlight of each star, first to fifth
    std::vector<Ref<GameObject>> starButtons;  // the buttons choosing star 0..4
    Ref<GameObject> buttonRate;
    Ref<GameObject> buttonExit;
    int currentRate = 4;

    void OnStarClick(int starIndex);
    void OnRateUsClick();
    void OnExitClick();
    static Sequence RedirectWithDelay(int rate);
    static void RedirectToStore();
    // The store page of the application (its identifier after the store address).
    static std::string StoreLink();

    void Awake() override;
    void OnEnable() override;
};

// A star with an on and an off look (the dialog itself switches the highlights).
class Star : public Behaviour {
  public:
    Ref<GameObject> active;
    Ref<GameObject> deactive;
    void Init(bool isActive, float delay);
};

}  // namespace pp
