/*
 * Recomputes the player's rank whenever the panel is enabled and scrolls one row short of it: rank
 * 4 jumps to row 3, ranks 0 and 1 to row 0.
 */
#include "game/game_ui/iq_level_list_widget.h"

#include "engine/ui/scroll_list.h"
#include "game/boot/iq_level_settings.h"
#include "game/game_ui/iq_level_presenter.h"

namespace pp {

void IQLevelListWidget::JumpToCurrentRank() {
    ScrollList* list = scroller.get();
    if (!list) return;
    const int rank = IQLevelSettings::Instance().RankFor(IQLevelPresenter::CompletedLevels());
    list->JumpToDataIndex(JumpRow(rank), 0, true);
}

void IQLevelListWidget::OnEnable() {
    JumpToCurrentRank();
}

}  // namespace pp
