/*
 * Runs a two-position toggle whose logical state changes at once while its knob catches up over
 * the following frames. SwapState flips the state, and UpdateButton picks the knob's picture and
 * size from it. Update calls Step with the frame time to move the knob and tint the background.
 * While an external target is set through SetExternal, the knob follows that instead, until
 * SetExternal clears it or OnEnable runs again.
 */
#include "game/windows/switcher.h"

#include <algorithm>
#include <cmath>

#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/boot/audio_settings.h"

namespace pp {
namespace {

Vector3 moveTowards(Vector3 from, Vector3 to, float maxStep) {
    const Vector3 d = to - from;
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Jumping to the target within the last step prevents overshoot. From x = 0 to x = 100 with
    // maxStep 10 the result is 10; from x = 95 it is 100.
    if (len <= maxStep || len == 0) return to;
    return from + d * (maxStep / len);
}

float distance(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

Vector3 localOf(const Ref<GameObject>& o) {
    return o ? o->transform().localPosition() : Vector3{};
}

}  // namespace

void Switcher::Awake() {
    if (Button* b = GetComponent<Button>()) b->onClick.Add(this, &Switcher::SwapState);
}

void Switcher::OnEnable() {
    // The width is remembered once, because UpdateButton may later resize the knob to an external
    // image and needs the normal size to go back to.
    if (_size <= 0 && buttonImage) _size = buttonImage->transform().size().x;
    _backgroundImage = GetComponent<Image>();
    _distance = distance(localOf(leftTransform), localOf(rightTransform));
    if (!notUseDefaultState) state = false;
    externalTransform = nullptr;
    externalImage = nullptr;
    // The knob is put straight on its side, so the window does not open with a sliding switch.
    if (GameObject* knob = buttonTransform.get())
        knob->transform().SetLocalPosition(localOf(state ? rightTransform : leftTransform));
    UpdateButton();
}

void Switcher::SwapState() {
    state = !state;
    UpdateButton();
    // Listeners are called after the state and the picture have changed, so they already see the
    // new value.
    onChangeState.Raise(state);
    AudioSettings::PlaySound(SoundTypes::SwipeWindow);
}

void Switcher::SetExternal(GameObject* rectTransform, Image* image) {
    externalTransform = rectTransform;
    externalImage = image;
    UpdateButton();
}

void Switcher::UpdateButton() {
    Image* knob = buttonImage.get();
    if (!knob) return;
    if (Image* ext = externalImage.get()) {
        knob->sprite = ext->sprite;
        knob->transform().SetSizeDelta(ext->transform().size());
        return;
    }
    if (Image* pic = (state ? rightImage : leftImage).get()) knob->sprite = pic->sprite;
    knob->transform().SetSizeDelta({_size, _size});
}

void Switcher::Step(float dt) {
    GameObject* knob = buttonTransform.get();
    if (!knob) return;
    Transform& t = knob->transform();
    if (GameObject* target = externalTransform.get()) {
        // World positions are used here because the target may have another parent than the knob;
        // the two sides below are compared in local ones.
        t.SetPosition(moveTowards(t.position(), target->transform().position(), switchSpeed * dt));
    } else if (instantStateChange) {
        t.SetLocalPosition(localOf(state ? rightTransform : leftTransform));
        // The jump is good for one step; later changes slide again unless the flag is set anew.
        instantStateChange = false;
    } else {
        t.SetLocalPosition(moveTowards(
            t.localPosition(), localOf(state ? rightTransform : leftTransform), switchSpeed * dt));
    }
    if (useColor) {
        _distanceToLeft = distance(localOf(leftTransform), t.localPosition());
        // With the sides 80 units apart and the knob 20 from the left, k is 0.25, a quarter of the
        // way to rightColor. The clamp covers a knob dragged past the right side, and the test
        // avoids dividing by zero when both sides coincide.
        const float k = _distance > 0 ? std::clamp(_distanceToLeft / _distance, 0.f, 1.f) : 0.f;
        if (Image* bg = _backgroundImage.get()) bg->color = Color::Lerp(leftColor, rightColor, k);
    }
}

void Switcher::Update() {
    Step(Time::deltaTime());
}

}  // namespace pp
