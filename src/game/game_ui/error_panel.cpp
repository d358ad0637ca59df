/*
 * Shows a mark, with sound and vibration, where the player made a mistake. CreateErrorMarks has to
 * run first to fill the pool; ShowError then starts a sequence that takes the next mark, moves it
 * to the pointer and calls its Init, after which the mark hides itself.
 */
#include "game/game_ui/error_panel.h"

#include "engine/camera.h"
#include "engine/prefab.h"
#include "engine/transform.h"
#include "game/boot/audio_settings.h"
#include "game/boot/game_settings.h"
#include "game/game_ui/error_widget.h"
#include "game/game_ui/game_window.h"
#include "platform/haptics/haptics.h"

namespace pp {

void ErrorPanel::CreateErrorMarks() {
    ErrorWidget* mark = _window.errorWidget.get();
    GameObject* parent = _window.errorContainer.get();
    if (!mark || !parent) return;
    _errorWidgetBuffer.clear();
    for (int i = 0; i < ErrorWidgetCount; ++i) {
        GameObject* copy = Instantiate(mark->gameObject(), parent);
        copy->SetActive(false);
        _errorWidgetBuffer.emplace_back(copy->GetComponent<ErrorWidget>());
    }
}

void ErrorPanel::ShowError() {
    _window.StartSequence(ShowErrorWithDelay());
}

Sequence ErrorPanel::ShowErrorWithDelay() {
    co_await WaitFrame{};
    AudioSettings::PlaySound(SoundTypes::ErrorElement);
    const GameSettings& settings = GameSettings::Instance();
    Haptics::Vibrate(settings.vibrationDuration, settings.vibrationAmplitude);
    Haptics::LightImpact();
    // Without a pool the sound and vibration have still been given; only the mark is left out.
    if (_errorWidgetBuffer.empty()) co_return;
    // The index moves before use, so the first error takes mark 1; with 20 marks, 19 is followed
    // by 0.
    _errorWigetIndex = (_errorWigetIndex + 1) % static_cast<int>(_errorWidgetBuffer.size());
    ErrorWidget* mark = _errorWidgetBuffer[_errorWigetIndex].get();
    if (!mark) co_return;
    const Vector3 touch = GameWindow::lastTouchPosition;
    Vector3 at = Vector3(Camera::ScreenToWorld(Vector2(touch.x, touch.y)));
    at.z = 0;
    mark->transform().SetPosition(at);
    mark->Init();
}

int ErrorPanel::MarksVisible() const {
    int n = 0;
    // Marks under a hidden container are not counted, even if active themselves.
    for (const Ref<ErrorWidget>& mark : _errorWidgetBuffer)
        if (mark && mark->gameObject()->activeInHierarchy()) ++n;
    return n;
}

}  // namespace pp
