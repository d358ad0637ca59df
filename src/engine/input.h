// Pointer input for the current frame. The window back end, tests and playtest scripts feed
// raw events in (InjectMouse*, InjectTouch*); at the start of every frame the world turns them
// into this frame's state: which buttons went down or up, and each touch's phase.
// Positions are screen pixels with the origin at the bottom left and y up.
#pragma once

#include <vector>

#include "engine/math.h"

namespace pp {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class InputState {
  public:
    // --- raw events (applied at the next frame's start) ---
    void InjectMouseMove(Vector2 screenPos);
    void InjectMouseButton(int button, bool down);
    void InjectTouchDown(int fingerId, Vector2 screenPos);
    void InjectTouchMove(int fingerId, Vector2 screenPos);
    void InjectTouchUp(int fingerId, Vector2 screenPos);
    // Wheel movement in notches; positive y scrolls up (away from the user).
    void InjectMouseWheel(Vector2 notches);

    // --- this frame ---
    Vector2 mousePosition() const { return _mouse; }
    bool GetMouseButton(int b) const { return valid(b) && _held[b]; }
    bool GetMouseButtonDown(int b) const { return valid(b) && _down[b]; }
    bool GetMouseButtonUp(int b) const { return valid(b) && _up[b]; }
    // The wheel movement of this frame, in notches (zero when the wheel did not move).
    Vector2 mouseScrollDelta() const { return _wheel; }
    int touchCount() const { return static_cast<int>(_touches.size()); }
    Touch GetTouch(int index) const { return _touches.at(index); }
    const std::vector<Touch>& touches() const { return _touches; }

    void BeginFrame();

  private:
    static bool valid(int b) { return b >= 0 && b < 3; }
    struct Pending {
        enum Kind { MouseMove, MouseButton, TouchDown, TouchMove, TouchUp, Wheel } kind;
        int id;
        bool down;
        Vector2 pos;
    };
    std::vector<Pending> _pending;
    Vector2 _mouse;
    Vector2 _wheel;
    bool _held[3]{}, _down[3]{}, _up[3]{};
    std::vector<Touch> _touches;
};

// Static access to the current world's input, as game code reads it.
struct Input {
    static Vector2 mousePosition();
    static bool GetMouseButton(int b);
    static bool GetMouseButtonDown(int b);
    static bool GetMouseButtonUp(int b);
    static Vector2 mouseScrollDelta();
    static int touchCount();
    static Touch GetTouch(int index);
};

}  // namespace pp
