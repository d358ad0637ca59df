// Pointer routing for the interface. Once per frame, right after the input phase, presses and
// releases of the mouse's primary button and of touches are turned into pointer events:
//   - a press goes to the topmost raycast target under the pointer (see RaycastAll), or rather
//     to the nearest object at or above it that holds a PointerHandler;
//   - a release sends OnPointerUp to that object and, when the pointer is still over the
//     same object, OnPointerClick.
// While any touch is present the mouse is ignored (touch screens also report a mouse).
// Install hooks the routing into a world; the render device, the application runner and
// every Selectable install it, so tests with buttons need nothing more.
#pragma once

#include "engine/math.h"

namespace pp {

class GameObject;
class Graphic;
class World;

class EventSystem {
  public:
    static void Install(World& world);
    // One frame of routing (what the installed hook runs).
    static void Process(World& world);

    // Whether the mouse (or, with touches present, the first touch) is over a raycast target.
    static bool IsPointerOverGameObject();
    // The same for one pointer: -1 for the mouse, else a finger id.
    static bool IsPointerOverGameObject(int pointerId);
    // The topmost raycast target under a screen position, or null.
    static Graphic* RaycastTop(Vector2 screenPosition);
    // The object currently pressed by a pointer (null when none).
    static GameObject* PressedObject(int pointerId = -1);
    // Takes a press back: the pressed object gets OnPointerUp now and no OnPointerClick when
    // the pointer is released (a scrolling list does this once a press turns into a drag).
    static void CancelPress(int pointerId = -1);
};

}  // namespace pp
