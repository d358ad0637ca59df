// The daily reward panel: one button per day of the cycle (GameSettings.dailyRewards) with the
// day's number and keys, marking claimed days, the day to claim and the locked days. Once per
// calendar day (DailyRewardRule) the player claims the day's keys, or twice as many after a
// rewarded video; the keys fly to the counter and are credited when they land. Each claim moves
// the cycle on by one and wraps after its last day; the claim is stored in the player record
// (dailyRewardIndex, lastDailyShowTime) at once.
//
// Show(false) offers the claim and opens the panel only when a claim is open; Show(true) is the
// menu's view of the cycle with a close button (while a claim is still open it offers the claim
// as well, with the close button, so the menu never shows a claimable day it cannot pay).
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"

namespace pp {

class Button;
class DailyButton;
class GameWindowAnimation;

class DailyRewardWidget : public Behaviour {
  public:
    std::vector<Ref<DailyButton>> dailyButtons;
    Ref<Button> buttonWatchAd;
    Ref<Button> buttonGetReward;
    Ref<Button> buttonClose;
    Ref<GameWindowAnimation> hintAnimation;
    bool disableAfterAnimation = false;
    bool fullScreen = false;
    Ref<GameObject> hintIcon;

    // Raised whenever the panel becomes inactive.
    Event<> OnWidgetClose;

    void Show(bool fromMenu);
    void OnButtonWatchAdClicked();
    void OnAdsWatched();
    void OnGetReward(bool sound);
    void AddKey(int count);
    void OnButtonCloseClicked();

    // Whether a claim is open now (for the menu and the playtest dump).
    static bool CanClaim();
    // The cycle position of the next claim.
    static int CycleDay();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void bindButtons();

    bool _rewardWatched = false;
    bool _bound = false;
};

}  // namespace pp
