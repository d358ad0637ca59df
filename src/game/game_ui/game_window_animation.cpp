/*
 * Runs key flights as sequences that can outlive the object that launched them. LaunchFlyKey fixes
 * the start point and starts FlyKeyUpdate, which steps a progress value each frame and hands it to
 * applyFlight to place, scale and fade the key. Flights of one object share its key image, and a
 * static count goes up when a flight begins and down before it pays.
 */
#include "game/game_ui/game_window_animation.h"

#include <algorithm>

#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/world.h"
#include "game/boot/audio_settings.h"
#include "game/windows/window_manager.h"

namespace pp {

namespace {
int& flights() {
    static int count = 0;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // A flight dropped before its end never reaches its decrement, so a world reset zeroes the
        // count; the flag adds the hook just once.
        World::AddResetHook([] { count = 0; });
    }
    return count;
}
}  // namespace

int GameWindowAnimation::flightsInProgress() {
    return flights();
}

void GameWindowAnimation::Start() {
    takeStartPoint();
}

void GameWindowAnimation::takeStartPoint() {
    // Read once: flights move the key, so a later reading would give the place where the last one
    // left it.
    if (_hasStartPoint) return;
    if (CanvasGroup* key = flyKey.get()) {
        _flyKeyStartPoint = key->transform().position();
        _hasStartPoint = true;
    }
}

void GameWindowAnimation::LaunchFlyKey(int count, std::function<void(int)> onEndAction) {
    // A flight launched before this behaviour started (the window never shown yet) starts from
    // the key's layout place all the same.
    takeStartPoint();
    WindowManager::Host(this)->StartSequence(FlyKeyUpdate(this, count, std::move(onEndAction)));
}

void GameWindowAnimation::applyFlight(float progress) {
    CanvasGroup* key = flyKey.get();
    if (!key) return;
    if (!key->gameObject()->activeSelf()) key->gameObject()->SetActive(true);
    Transform& t = key->transform();
    const float along = std::clamp(flyKeyMoveToTarget.Evaluate(progress), 0.f, 1.f);
    Vector3 target = _flyKeyStartPoint;
    if (GameObject* to = flyKeyTarget.get()) target = to->transform().position();
    t.SetPosition(_flyKeyStartPoint + (target - _flyKeyStartPoint) * along);
    const float scale = flyKeyScale.Evaluate(progress);
    t.SetLocalScale(Vector3(scale, scale, scale));
    key->alpha = flyKeyAlpha.Evaluate(progress);
}

Sequence GameWindowAnimation::FlyKeyUpdate(Ref<GameWindowAnimation> self, int count,
                                           std::function<void(int)> onEndAction) {
    ++flights();
    float progress = 0;
    while (progress < 1) {
        // Leaves the loop, not the sequence, so the decrement and the callback below still run.
        if (!self || self->IsDestroying()) break;
        const float duration = self->flyTime > 0 ? self->flyTime : 1e-6f;
        // With flyTime 1 and frames of 0.3 s, progress goes 0.3, 0.6, 0.9, 1.2, so applyFlight can
        // get values above 1.
        progress += Time::deltaTime() / duration;
        self->applyFlight(progress);
        co_await WaitFrame{};
    }
    --flights();
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (onEndAction) onEndAction(count);
}

}  // namespace pp
