// What the pointer routing tells interface components. A component that derives from
// PointerHandler (next to Behaviour) receives, on the object the pointer pressed:
//   OnPointerDown   when a press lands on it (the topmost raycast target under the pointer,
//                   or a child of it, belongs to its object);
//   OnPointerUp     when that press is released, wherever the pointer is then;
//   OnPointerClick  when the press is released over the same object.
#pragma once

#include "engine/math.h"

namespace pp {

class GameObject;

struct PointerEventData {
    int pointerId = -1;                    // -1 for the mouse, else the touch's finger id
    Vector2 position;                      // screen pixels, origin bottom left
    Vector2 worldPosition;                 // canvas units
    GameObject* pointerPress = nullptr;    // the object that received the press
    GameObject* pointerCurrent = nullptr;  // the object under the pointer now (may be null)
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
};

}  // namespace pp
