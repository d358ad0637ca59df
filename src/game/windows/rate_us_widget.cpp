/*
 * Turns a choice of star into a saved flag, an analytics report and perhaps a visit to the store.
 * Showing the dialog clears the player's pending request for it and resets the choice; star taps
 * then go through OnStarClick, which keeps currentRate, the highlights and the rate button in
 * step. currentRate is a zero-based index with -1 for no choice, while analytics receives 1 to 5,
 * or 0 for a close.
 */
#include "game/windows/rate_us_widget.h"

#include <fmt/format.h>

#include "engine/ui/button.h"
#include "game/boot/application_settings.h"
#include "game/db/user_complete_level_table.h"
#include "game/db/user_db_manager.h"
#include "game/db/user_table.h"
#include "game/services/analytics_service.h"
#include "game/windows/window_manager.h"
#include "platform/url_opener.h"

namespace pp {
namespace {

std::string showReason() {
    // With no table loaded the count is 0. Twelve completed levels give "after_12_levels".
    const int completed =
        UserDBManager::userCompleteLevel ? UserDBManager::userCompleteLevel->Count() : 0;
    return fmt::format(RateUsWidget::ShowReasonFormat, completed);
}

void report(int rating) {
    if (Analytics::AnalyticsService* a = Analytics::AnalyticsService::instance.get())
        a->RateUs(showReason(), rating);
}

}  // namespace

void RateUsWidget::Awake() {
    // The handler captures i by value, so each button keeps its own star index after the loop has
    // ended.
    for (size_t i = 0; i < starButtons.size(); ++i)
        if (GameObject* go = starButtons[i].get())
            if (Button* b = go->GetComponent<Button>())
                b->onClick.AddOwned(this, [this, i] { OnStarClick(static_cast<int>(i)); });
    if (GameObject* go = buttonRate.get())
        if (Button* b = go->GetComponent<Button>())
            b->onClick.Add(this, &RateUsWidget::OnRateUsClick);
    if (GameObject* go = buttonExit.get())
        if (Button* b = go->GetComponent<Button>())
            b->onClick.Add(this, &RateUsWidget::OnExitClick);
}

void RateUsWidget::OnEnable() {
    if (UserTable* user = UserDBManager::user.get()) {
        UserRecord& p = user->Current();
        p.isShowRateDialog = false;
        p.Save();
    }
    // Index -1 means no choice: it disables the rate button and turns the highlights off, since no
    // star index is <= -1.
    OnStarClick(-1);
}

void RateUsWidget::OnStarClick(int starIndex) {
    if (GameObject* go = buttonRate.get())
        if (Button* b = go->GetComponent<Button>()) b->interactable = starIndex >= 0;
    currentRate = starIndex;
    for (size_t i = 0; i < stars.size(); ++i)
        if (GameObject* s = stars[i].get()) s->SetActive(static_cast<int>(i) <= starIndex);
}

void RateUsWidget::OnRateUsClick() {
    if (currentRate < 0) return;  // the button is disabled until a star is chosen
    report(currentRate + 1);
    if (UserTable* user = UserDBManager::user.get()) {
        UserRecord& p = user->Current();
        p.isRateGame = true;
        p.Save();
    }
    // The rating is passed by value and the sequence is started before this object is deactivated.
    WindowManager::Host(this)->StartSequence(RedirectWithDelay(currentRate));
    gameObject()->SetActive(false);
}

Sequence RateUsWidget::RedirectWithDelay(int rate) {
    co_await WaitFrame{};
    // The rate is an index, so five stars (4) pass and four stars (3) do not.
    if (rate > 3) RedirectToStore();
}

std::string RateUsWidget::StoreLink() {
    const ApplicationSettings& app = ApplicationSettings::Instance();
    return app.storeAddress + app.applicationIdentifier;
}

void RateUsWidget::RedirectToStore() {
    UrlOpener::Open(StoreLink());
}

void RateUsWidget::OnExitClick() {
    report(0);
    gameObject()->SetActive(false);
}

// Exactly one of the two looks is on after the call, when both are set.
void Star::Init(bool isActive, float /*delay*/) {
    if (GameObject* a = active.get()) a->SetActive(isActive);
    if (GameObject* d = deactive.get()) d->SetActive(!isActive);
}

}  // namespace pp
