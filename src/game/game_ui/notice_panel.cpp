#include "game/game_ui/notice_panel.h"

#include "game/game_ui/game_window.h"
#include "game/game_ui/widget_switch.h"

namespace pp {

void NoticePanel::ShowAdNotReadyWidget() {
    SetShown(_window.adNotReadyWidget, true);
}

void NoticePanel::CloseAdNotReadyWidget() {
    SetShown(_window.adNotReadyWidget, false);
}

void NoticePanel::ShowNoInternetConnectionWidget() {
    SetShown(_window.noInternetConnectionWidget, true);
}

void NoticePanel::CloseNoInternetConnectionWidget() {
    SetShown(_window.noInternetConnectionWidget, false);
}

}  // namespace pp
