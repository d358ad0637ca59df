#include "game/game_ui/daily_button.h"

#include <string>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/boot/game_settings.h"
#include "game/db/user_db_manager.h"
#include "game/db/user_table.h"
#include "game/game_ui/daily_reward_rule.h"
#include "game/locale/locale_service.h"
#include "game/locale/text_format.h"

namespace pp {
namespace {

void show(const Ref<GameObject>& o, bool visible) {
    if (GameObject* g = o.get()) g->SetActive(visible);
}

}  // namespace

void DailyButton::Init(int day, bool fromMenu) {
    _day = day;
    const std::vector<int>& rewards = GameSettings::Instance().dailyRewards;
    const int length = static_cast<int>(rewards.size());
    const UserRecord* p = UserDBManager::user ? &UserDBManager::user->Current() : nullptr;
    const int idx = p ? DailyRewardRule::CycleDay(p->dailyRewardIndex.GetValue(), length) : 0;
    const std::string dayLabel =
        TextFormat::Format(LocaleService::Instance().GetString("day_number"), day + 1);
    for (auto& t : dayText)
        if (Text* text = t.get()) text->SetText(dayLabel);
    const std::string reward = day < length ? std::to_string(rewards[day]) : std::string();
    for (auto& t : rewardText)
        if (Text* text = t.get()) text->SetText(reward);
    if (Button* b = button.get()) b->interactable = day == idx;
    if (!fromMenu) {
        show(active, day == idx);
        show(passive, day < idx);
        show(locked, day > idx);
    } else {
        // The days claimed so far in this round of the cycle. A claim on the last day wraps the
        // position to 0; the view then shows the whole finished round, its last day highlighted
        // as the day claimed last, rather than a cycle with nothing claimed.
        const bool everClaimed = p && p->lastDailyShowTime != DateTime::MinValue();
        const int claimed = idx == 0 && everClaimed ? length : idx;
        show(active, day + 1 == claimed);
        show(passive, day < claimed);
        show(locked, day >= claimed);
    }
}

}  // namespace pp
