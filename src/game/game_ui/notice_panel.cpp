/*
 * Shows and hides the window's two notices, the advert one and the connection one, and keeps the
 * connection notice clear of the completion panel. The widgets belong to the window; the panel
 * itself remembers only the notice's home position, from which each placement starts afresh.
 */
#include "game/game_ui/notice_panel.h"

#include <algorithm>

#include "engine/transform.h"
#include "game/boot/audio_settings.h"
#include "game/game_ui/game_window.h"
#include "game/game_ui/widget_switch.h"

namespace pp {

namespace {
// Tests the whole hierarchy, so a notice that is switched on under a hidden parent doesn't count
// as visible.
bool onScreen(const Ref<GameObject>& object) {
    GameObject* o = object.get();
    return o && o->activeInHierarchy();
}
}  // namespace

void NoticePanel::BindButtons() {
    _window.BindButton(_window.adNotReadyCloseButton, &GameWindow::CloseAdNotReadyWidget);
    _window.BindButton(_window.noInternetConnectionRetryButton,
                       &GameWindow::HideRetryInNoInternetConnectionWidget);
}

void NoticePanel::ShowAdNotReadyWidget() {
    SetShown(_window.adNotReadyWidget, true);
}

void NoticePanel::CloseAdNotReadyWidget() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    SetShown(_window.adNotReadyWidget, false);
}

void NoticePanel::ShowNoInternetConnectionWidget() {
    if (!_window.noInternetConnectionWidget) return;
    SetShown(_window.noInternetConnectionWidget, true);
    // The retry button can be hidden on its own while the notice stays up, so each showing turns
    // it back on.
    SetShown(_window.noInternetConnectionRetryButton, true);
    PlaceConnectionNotice();
}

void NoticePanel::PlaceConnectionNotice() {
    GameObject* notice = _window.noInternetConnectionWidget.get();
    if (!notice || !notice->transform().isRect()) return;
    Transform& t = notice->transform();
    // The home position is recorded once, before the first move; recording it on later calls would
    // take a raised position for home and let the notice creep upwards.
    if (!_noticeHomeKnown) {
        _noticeHome = t.anchoredPosition();
        _noticeHomeKnown = true;
    }
    t.SetAnchoredPosition(_noticeHome);
    GameObject* panel = _window.completeWidget.get();
    if (!panel || !panel->activeSelf() || !panel->transform().isRect()) return;
    // World y grows upwards: the notice's lower edge goes just above the panel's upper one.
    const Rect over = panel->transform().worldRect();
    const Rect at = t.worldRect();
    // World units per local unit, used to convert the gap: a world height of 200 for a local 100
    // gives 2. The lower bound avoids dividing by a zero height.
    const float scale = at.height / std::max(1e-6f, t.rect().height);
    // With the panel's top at 500, the notice's bottom at 450 and a scale of 2, the rise is 50
    // plus twice GapAbovePanel.
    const float rise = over.yMax() + GapAbovePanel * scale - at.yMin();
    // The notice stays at home if it already clears the panel or the two don't overlap sideways.
    if (rise <= 0 || over.xMax() <= at.xMin() || at.xMax() <= over.xMin()) return;
    t.SetPosition(t.position() + Vector3(0, rise, 0));
}

void NoticePanel::CloseNoInternetConnectionWidget() {
    SetShown(_window.noInternetConnectionWidget, false);
}

void NoticePanel::HideRetryInNoInternetConnectionWidget() {
    SetShown(_window.noInternetConnectionRetryButton, false);
}

std::vector<std::string> NoticePanel::VisibleNotices() const {
    std::vector<std::string> names;
    if (onScreen(_window.adNotReadyWidget)) names.emplace_back("adNotReadyWidget");
    if (onScreen(_window.noInternetConnectionWidget))
        names.emplace_back("noInternetConnectionWidget");
    return names;
}

}  // namespace pp
