#include "game/windows/level_list_widget.h"

#include <algorithm>

#include "engine/ui/scroll_list.h"
#include "game/boot/game_settings.h"
#include "game/windows/level_flow.h"

namespace pp {

int LevelListWidget::JumpRow(int position, int orderedLevels) {
    // Integer division truncates towards zero, as the rule wants for small positions.
    return std::max((std::min(position, orderedLevels - RowsBeforeEnd) - 1) / 3, 0);
}

void LevelListWidget::OnEnable() {
    ScrollList* list = scroller.get();
    if (!list) return;
    const int n = static_cast<int>(GameSettings::Instance().levelOrders.size());
    list->JumpToDataIndex(JumpRow(LevelFlow::CurrentPosition(), n), 0, true);
}

}  // namespace pp
