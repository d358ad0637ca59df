/*
 * Runs the daily reward panel from opening to payment. Show picks the buttons to display and fills
 * the day buttons. A tap on a claim button goes straight to OnGetReward, while the video button
 * gets there through OnAdsWatched, which first sets _rewardWatched to double the amount.
 * OnGetReward hands the keys to the fly animation, or pays them at once when there is none, and
 * stores the claim in the player record without waiting for them to land. Whichever way the panel
 * is hidden, OnDisable reports it.
 */
#include "game/game_ui/daily_reward_widget.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "game/boot/audio_settings.h"
#include "game/boot/game_settings.h"
#include "game/db/user_db_manager.h"
#include "game/db/user_table.h"
#include "game/game_ui/daily_button.h"
#include "game/game_ui/daily_reward_rule.h"
#include "game/game_ui/game_window_animation.h"
#include "game/services/ads_manager.h"

namespace pp {
namespace {

// Null while there is no user database, so callers test the result before they touch the record.
UserRecord* player() {
    return UserDBManager::user ? &UserDBManager::user->Current() : nullptr;
}

int cycleLength() {
    return static_cast<int>(GameSettings::Instance().dailyRewards.size());
}

void show(const Ref<Button>& b, bool visible) {
    if (Button* button = b.get()) button->gameObject()->SetActive(visible);
}

}  // namespace

// An empty reward table keeps the claim closed, as there would be no day to pay.
bool DailyRewardWidget::CanClaim() {
    UserRecord* p = player();
    return p && cycleLength() > 0 &&
           DailyRewardRule::CanClaim(p->lastDailyShowTime, DateTime::Now());
}

int DailyRewardWidget::CycleDay() {
    UserRecord* p = player();
    return p ? DailyRewardRule::CycleDay(p->dailyRewardIndex.GetValue(), cycleLength()) : 0;
}

void DailyRewardWidget::Awake() {
    bindButtons();
}

// Runs from Awake and from each Show, whichever comes first. Without _bound the handlers would be
// added again, and one tap would make a paid claim and then a refused one with the error sound.
void DailyRewardWidget::bindButtons() {
    if (_bound) return;
    _bound = true;
    if (Button* b = buttonWatchAd.get())
        b->onClick.Add(this, &DailyRewardWidget::OnButtonWatchAdClicked);
    if (Button* b = buttonGetReward.get()) b->onClick.AddOwned(this, [this] { OnGetReward(true); });
    if (Button* b = buttonClose.get())
        b->onClick.Add(this, &DailyRewardWidget::OnButtonCloseClicked);
    // The handler carries no day number: whichever day is tapped, OnGetReward looks for the day to
    // pay itself.
    for (auto& day : dailyButtons)
        if (DailyButton* d = day.get())
            if (Button* b = d->button.get())
                b->onClick.AddOwned(this, [this] { OnGetReward(true); });
}

void DailyRewardWidget::Show(bool fromMenu) {
    bindButtons();
    if (UserRecord* p = player();
        p && DailyRewardRule::ClaimedOnAWrongClock(p->lastDailyShowTime, DateTime::Now())) {
        Log::Warning("Daily reward: the latest claim is dated " + p->lastDailyShowTime.ToString() +
                     ", later than tomorrow; it is dated today");
        p->lastDailyShowTime = DateTime::Now().Date();
        p->Save();
    }
    // Read after the date repair above, so a claim just dated today already counts as today's.
    // With today 5 May, a claim dated 10 May becomes 5 May and no claim is open.
    const bool claimOpen = CanClaim();
    // The menu's view shows the claim itself while one is open.
    const bool cycleView = fromMenu && !claimOpen;
    show(buttonWatchAd, !cycleView);
    show(buttonGetReward, !cycleView);
    show(buttonClose, fromMenu);
    for (size_t i = 0; i < dailyButtons.size(); ++i)
        if (DailyButton* d = dailyButtons[i].get()) d->Init(static_cast<int>(i), cycleView);
    if (!claimOpen) return;
    gameObject()->SetActive(true);
    // Drops a doubling left by a video whose claim was refused, since OnGetReward then returns
    // before clearing the flag.
    _rewardWatched = false;
}

void DailyRewardWidget::OnButtonWatchAdClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    AdsManager* ads = AdsManager::Instance.get();
    if (!ads) {
        Log::Error("There is no advert manager to show the daily reward's video");
        return;
    }
    // The callback holds a Ref instead of a bare this, because the panel may be destroyed while
    // the video plays.
    ads->ShowVideo(true, "daily_reward_x2", [self = Ref<DailyRewardWidget>(this)] {
        if (DailyRewardWidget* w = self.get()) w->OnAdsWatched();
    });
}

void DailyRewardWidget::OnAdsWatched() {
    // Must be set before the call below, which reads it to work out the amount.
    _rewardWatched = true;
    OnGetReward(false);
}

void DailyRewardWidget::OnGetReward(bool sound) {
    UserRecord* p = player();
    // A second claim the same day (a video paying after the claim, a clock set back) pays
    // nothing and leaves the cycle where it is.
    if (!p || !CanClaim()) {
        AudioSettings::PlaySound(SoundTypes::ErrorElement);
        return;
    }
    if (sound) AudioSettings::PlaySound(SoundTypes::TapButton);
    const std::vector<int>& rewards = GameSettings::Instance().dailyRewards;
    // Taken before the record changes, so NextDay below steps on from the day being claimed.
    const int idx = CycleDay();
    for (size_t i = 0; i < dailyButtons.size(); ++i) {
        DailyButton* d = dailyButtons[i].get();
        GameObject* active = d ? d->active.get() : nullptr;
        if (!active || !active->activeSelf()) continue;
        // The button's place in the list is also its place in the reward table, and a button
        // beyond the table pays 0. A day worth 5 pays 10 after the video.
        int amount = i < rewards.size() ? rewards[i] : 0;
        if (_rewardWatched) amount *= 2;
        // Goes through AddKey while the panel lives, because AddKey also hides a panel that waits
        // for the animation.
        auto pay = [self = Ref<DailyRewardWidget>(this)](int count) {
            if (DailyRewardWidget* w = self.get())
                w->AddKey(count);
            else if (UserDBManager::user)
                UserDBManager::user->AddKey(count);  // the player earned it: the panel is gone
        };
        if (GameWindowAnimation* animation = hintAnimation.get())
            animation->LaunchFlyKey(amount, pay);
        else
            pay(amount);
        break;
    }
    // Stored before the keys land, so CanClaim already refuses another tap during their flight.
    p->lastDailyShowTime = DateTime::Now().Date();
    // In a cycle of 7, position 2 moves to 3 and position 6 wraps to 0.
    p->dailyRewardIndex = SafeInt(DailyRewardRule::NextDay(idx, cycleLength()));
    p->Save();
    _rewardWatched = false;
    // With disableAfterAnimation the hiding is left to AddKey, so the panel stays up until the
    // keys arrive.
    if (!disableAfterAnimation) gameObject()->SetActive(false);
}

void DailyRewardWidget::AddKey(int count) {
    if (UserDBManager::user) UserDBManager::user->AddKey(count);
    if (disableAfterAnimation) gameObject()->SetActive(false);
}

void DailyRewardWidget::OnButtonCloseClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    gameObject()->SetActive(false);
}

void DailyRewardWidget::OnEnable() {
    if (fullScreen)
        if (GameObject* icon = hintIcon.get()) icon->SetActive(true);
}

void DailyRewardWidget::OnDisable() {
    if (fullScreen)
        if (GameObject* icon = hintIcon.get()) icon->SetActive(false);
    OnWidgetClose.Raise();
}

}  // namespace pp
