/*
 * Covers the screen at once and uncovers it gradually, with the shroud's alpha as the fade's only
 * progress. The running fade's handle is kept so that a new cover can stop it.
 */
#include "game/game_ui/shroud_panel.h"

#include <algorithm>

#include "engine/time.h"
#include "engine/ui/canvas_group.h"
#include "game/game_ui/game_window.h"
#include "game/game_ui/widget_switch.h"

namespace pp {
namespace {

CanvasGroup* shroudGroup(const Ref<GameObject>& shroud) {
    GameObject* o = shroud.get();
    return o ? o->GetComponent<CanvasGroup>() : nullptr;
}

}  // namespace

void ShroudPanel::ActivateWhiteShroud() {
    // A fade still running would hide the cover just shown.
    _hideWhiteShroud.Stop();
    if (CanvasGroup* group = shroudGroup(_window.whiteShroud)) group->alpha = 1;
    SetShown(_window.whiteShroud, true);
}

Sequence ShroudPanel::HideWhiteShroud() {
    co_await WaitFrame{};
    CanvasGroup* group = shroudGroup(_window.whiteShroud);
    while (group && group->alpha > 0) {
        group->alpha =
            std::max(0.f, group->alpha - Time::deltaTime() * _window.hideWhiteShroudSpeed);
        co_await WaitFrame{};
        // Fetched again after each wait, since the shroud may have gone meanwhile.
        group = shroudGroup(_window.whiteShroud);
    }
    // Also reached without a canvas group, in which case the shroud disappears with no fade.
    SetShown(_window.whiteShroud, false);
}

void ShroudPanel::FadeOutIfShown() {
    if (IsShown(_window.whiteShroud)) _hideWhiteShroud = _window.StartSequence(HideWhiteShroud());
}

}  // namespace pp
