/*
 * Collects raw pointer events in a queue and replays them once per frame, so what game code reads
 * stays the same between two BeginFrame calls. The Inject methods append to _pending without
 * touching visible state; BeginFrame resets what lasts a single frame, applies the queue in
 * arrival order and empties it. The static Input functions forward to the current world's
 * InputState, so they need a current world.
 */
#include "engine/input.h"

#include <algorithm>

#include "engine/world.h"

namespace pp {

void InputState::InjectMouseMove(Vector2 p) {
    _pending.push_back({Pending::MouseMove, 0, false, p});
}
void InputState::InjectMouseButton(int b, bool down) {
    _pending.push_back({Pending::MouseButton, b, down, {}});
}
void InputState::InjectTouchDown(int id, Vector2 p) {
    _pending.push_back({Pending::TouchDown, id, true, p});
}
void InputState::InjectTouchMove(int id, Vector2 p) {
    _pending.push_back({Pending::TouchMove, id, true, p});
}
void InputState::InjectTouchUp(int id, Vector2 p) {
    _pending.push_back({Pending::TouchUp, id, false, p});
}

void InputState::InjectMouseWheel(Vector2 notches) {
    _pending.push_back({Pending::Wheel, 0, false, notches});
}

void InputState::BeginFrame() {
    // The edges last one frame, while _held carries over until a release is replayed.
    for (int b = 0; b < 3; ++b) _down[b] = _up[b] = false;
    _wheel = {};
    // Touches that ended last frame are gone; the others are stationary until they move.
    std::erase_if(_touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    auto find = [this](int id) -> Touch* {
        for (auto& t : _touches)
            if (t.fingerId == id) return &t;
        return nullptr;
    };
    for (auto& e : _pending) {
        switch (e.kind) {
            case Pending::MouseMove:
                _mouse = e.pos;
                break;
            case Pending::Wheel:
                _wheel += e.pos;
                break;
            case Pending::MouseButton:
                if (!valid(e.id)) break;
                // An edge needs a real change, so a repeated down gives no second press. A press
                // and release queued in one frame set both _down and _up and leave _held false.
                if (e.down && !_held[e.id]) _down[e.id] = true;
                if (!e.down && _held[e.id]) _up[e.id] = true;
                _held[e.id] = e.down;
                break;
            case Pending::TouchDown:
                if (Touch* t = find(e.id)) {
                    t->deltaPosition = e.pos - t->position;
                    t->position = e.pos;
                } else {
                    _touches.push_back({e.id, e.pos, {}, TouchPhase::Began});
                }
                break;
            case Pending::TouchMove:
                if (Touch* t = find(e.id)) {
                    // Deltas add up over the frame: moves from x 0 to 3 and then to 5 give 3 + 2 =
                    // 5.
                    t->deltaPosition += e.pos - t->position;
                    t->position = e.pos;
                    // A touch that began in this frame stays Began even if it also moved.
                    if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
                }
                break;
            case Pending::TouchUp:
                if (Touch* t = find(e.id)) {
                    t->deltaPosition += e.pos - t->position;
                    t->position = e.pos;
                    // The ended touch stays in the list so this frame can still read it; the next
                    // BeginFrame erases it.
                    t->phase = TouchPhase::Ended;
                }
                break;
        }
    }
    _pending.clear();
}

Vector2 Input::mouseScrollDelta() {
    return World::Current()->input().mouseScrollDelta();
}

Vector2 Input::mousePosition() {
    return World::Current()->input().mousePosition();
}
bool Input::GetMouseButton(int b) {
    return World::Current()->input().GetMouseButton(b);
}
bool Input::GetMouseButtonDown(int b) {
    return World::Current()->input().GetMouseButtonDown(b);
}
bool Input::GetMouseButtonUp(int b) {
    return World::Current()->input().GetMouseButtonUp(b);
}
int Input::touchCount() {
    return World::Current()->input().touchCount();
}
Touch Input::GetTouch(int i) {
    return World::Current()->input().GetTouch(i);
}

}  // namespace pp
