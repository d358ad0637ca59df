/*
 * Starts the effect's clip and vibration at once and leaves the growth to a sequence that calls
 * applyShowing each frame. The sequence is static and holds the widget by reference, so it can
 * outlive the widget without touching it.
 */
#include "game/game_ui/pre_complete_widget.h"

#include <algorithm>
#include <cmath>

#include "engine/fx/animation_clip.h"
#include "engine/math.h"
#include "engine/time.h"
#include "engine/ui/canvas_group.h"
#include "game/boot/game_settings.h"
#include "game/windows/window_manager.h"
#include "platform/haptics/haptics.h"

namespace pp {

void PreCompleteWidget::Init() {
    gameObject()->SetActive(true);
    if (Animation* a = animation.get()) a->Play();
    const GameSettings& settings = GameSettings::Instance();
    Haptics::Vibrate(settings.vibrationDuration, settings.vibrationAmplitude);
    Haptics::LightImpact();
    if (playProgramAnimation) WindowManager::Host(this)->StartSequence(UpdateShowing(this));
}

// The sine rises fast and settles gently: half the time already gives about 0.71 of the full alpha
// and scale.
void PreCompleteWidget::applyShowing(float progress) {
    // A long last frame can carry the progress past 1; the widget still ends fully shown.
    const float value = std::sin(std::min(progress, 1.f) * Mathf::PI / 2);
    if (CanvasGroup* group = canvasGroup.get()) group->alpha = value;
    transform().SetLocalScale(Vector3(value, value, value));
}

Sequence PreCompleteWidget::UpdateShowing(Ref<PreCompleteWidget> self) {
    float progress = 0;
    while (self && !self->IsDestroying()) {
        // A showTime of zero or less becomes a tiny duration, which avoids dividing by zero and
        // finishes in the first step with any elapsed time.
        const float duration = self->showTime > 0 ? self->showTime : 1e-6f;
        progress += Time::deltaTime() / duration;
        self->applyShowing(progress);
        co_await WaitFrame{};
        if (progress >= 1) co_return;
    }
}

}  // namespace pp
