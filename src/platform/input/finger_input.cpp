/*
 * Turns each frame's touches, or the left mouse button when there are none, into a fresh finger
 * list by matching ids against the previous list, then raises the two events from it. Update feeds
 * Process the current world's input and frame number. The list, the last frame number and the
 * listeners are static state shared by every instance, and a world reset clears them.
 */
#include "platform/input/finger_input.h"

#include <algorithm>

#include "engine/time.h"
#include "engine/world.h"

namespace pp {

Event<const Finger&> FingerInput::onFingerDown;
Event<const std::vector<Finger>&> FingerInput::onGesture;

namespace {

struct FingerState {
    std::vector<Finger> fingers;
    int lastFrame = -1;
    bool hooked = false;
};

FingerState& state() {
    static FingerState s;
    if (!s.hooked) {
        s.hooked = true;
        // Listeners and fingers belong to one world; a new world starts with none.
        World::AddResetHook([] {
            state().fingers.clear();
            state().lastFrame = -1;
            FingerInput::onFingerDown.Clear();
            FingerInput::onGesture.Clear();
        });
    }
    return s;
}

Finger* findFinger(std::vector<Finger>& list, int index) {
    for (auto& f : list)
        if (f.index == index) return &f;
    return nullptr;
}

// Updates (or creates) the finger with `index` at `pos`; `held` false marks it lifted.
void track(std::vector<Finger>& previous, std::vector<Finger>& next, int index, Vector2 pos,
           bool held) {
    Finger f;
    // An old finger already lifted does not match, so an id that is used again starts as a new
    // touch. A move from x 100 to 130 keeps 100 as the last position, a delta of 30.
    if (Finger* old = findFinger(previous, index); old && !old->up) {
        f = *old;
        f.lastScreenPosition = f.screenPosition;
        f.down = false;
    } else {
        f.index = index;
        f.startScreenPosition = f.lastScreenPosition = pos;
        f.down = true;
    }
    f.screenPosition = pos;
    f.up = !held;
    next.push_back(f);
}

}  // namespace

Vector2 FingerInput::GetScreenDelta(const std::vector<Finger>& fingers) {
    if (fingers.empty()) return {};
    Vector2 sum;
    for (auto& f : fingers) sum += f.ScreenDelta();
    return sum / static_cast<float>(fingers.size());
}

const std::vector<Finger>& FingerInput::Fingers() {
    return state().fingers;
}

void FingerInput::Process(const InputState& input, int frame) {
    FingerState& s = state();
    if (s.lastFrame == frame) return;
    s.lastFrame = frame;

    std::vector<Finger> next;
    for (const Touch& t : input.touches()) {
        bool held = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        track(s.fingers, next, t.fingerId, t.position, held);
    }
    if (input.touches().empty()) {
        // A click pressed and released within one frame yields a finger both down and up:
        // onFingerDown is raised for it, onGesture is not.
        bool pressed = input.GetMouseButton(0) || input.GetMouseButtonDown(0);
        bool released = input.GetMouseButtonUp(0);
        if (pressed || released)
            track(s.fingers, next, MouseFingerIndex, input.mousePosition(), pressed && !released);
    }
    // Stored before the events, so Fingers() called in a listener already gives this frame; a
    // finger missing from the input drops out here.
    s.fingers = std::move(next);

    // Copies: a listener may change the lists by feeding input or destroying things.
    std::vector<Finger> fingers = s.fingers;
    for (const Finger& f : fingers)
        if (f.down) onFingerDown.Raise(f);
    std::vector<Finger> onScreen;
    for (const Finger& f : fingers)
        if (!f.up) onScreen.push_back(f);
    if (!onScreen.empty()) onGesture.Raise(onScreen);
}

void FingerInput::Update() {
    Process(World::Current()->input(), Time::frameCount());
}

}  // namespace pp
