// The finger-input layer: turns the engine's per-frame pointer state into fingers and raises
// two events that gesture rules (such as a swipe to go back) listen to.
//
//   onFingerDown   once for each finger that touched down this frame;
//   onGesture      once per frame while at least one finger is on the screen, with the fingers
//                  currently down (those lifted this frame excluded).
//
// Touches become fingers by their id. When no touch is present, the left mouse button acts as
// one finger (index MouseFingerIndex), so the same rules work with a mouse on the desktop.
// One FingerInput behaviour in the scene drives the layer; it reads the input state in its
// Update and processes a frame once even when several instances exist.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/input.h"
#include "engine/math.h"

namespace pp {

struct Finger {
    int index = 0;
    Vector2 screenPosition;      // pixels, origin bottom left
    Vector2 lastScreenPosition;  // where it was in the previous frame
    Vector2 startScreenPosition;
    bool down = false;  // touched down this frame
    bool up = false;    // lifted this frame
    Vector2 ScreenDelta() const { return screenPosition - lastScreenPosition; }
};

class FingerInput : public Behaviour {
  public:
    static constexpr int MouseFingerIndex = -1;

    static Event<const Finger&> onFingerDown;
    static Event<const std::vector<Finger>&> onGesture;

    // The average movement of the fingers since the previous frame, in pixels; zero when the
    // list is empty.
    static Vector2 GetScreenDelta(const std::vector<Finger>& fingers);

    // The fingers of the last processed frame, lifted ones included (flagged `up`).
    static const std::vector<Finger>& Fingers();

    // Reads one frame of input and raises the events. Called by Update; a second call in the
    // same frame does nothing.
    static void Process(const InputState& input, int frame);

    void Update() override;
};

}  // namespace pp
