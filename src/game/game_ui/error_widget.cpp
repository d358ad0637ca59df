/*
 * Animates one error mark through a sequence that runs on the window manager's behaviour, not on
 * the mark, and so has to check in each frame that the mark still exists.
 */
#include "game/game_ui/error_widget.h"

#include <algorithm>
#include <cmath>

#include "engine/fx/animation_clip.h"
#include "engine/math.h"
#include "engine/time.h"
#include "engine/ui/canvas_group.h"
#include "game/windows/window_manager.h"

namespace pp {

void ErrorWidget::Init() {
    gameObject()->SetActive(true);
    if (Animation* a = anima.get()) a->Play();
    WindowManager::Host(this)->StartSequence(UpdateError(this));
}

Sequence ErrorWidget::UpdateError(Ref<ErrorWidget> self) {
    float progress = 0;
    while (self && !self->IsDestroying()) {
        if (progress >= 1) {
            if (self->playProgramAnimation)
                if (CanvasGroup* group = self->canvasGroup.get()) group->alpha = 0;
            self->gameObject()->SetActive(false);
            co_return;
        }
        // Avoids dividing by zero: with showTime 0 the first step passes 1 and the mark is hidden
        // a frame later.
        const float duration = self->showTime > 0 ? self->showTime : 1e-6f;
        progress += Time::deltaTime() / duration;
        if (self->playProgramAnimation) {
            // Full size at progress 0.5; a last step past 1 makes the sine negative, which the max
            // holds at 0.
            const float value = std::max(0.f, std::sin(progress * Mathf::PI));
            if (CanvasGroup* group = self->canvasGroup.get()) group->alpha = value;
            self->transform().SetLocalScale(Vector3(value, value, value));
        }
        co_await WaitFrame{};
    }
}

}  // namespace pp
