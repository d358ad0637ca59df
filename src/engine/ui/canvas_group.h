// Settings for a whole subtree: its alpha (multiplied down the tree), whether its controls
// respond (interactable) and whether its graphics can be hit by the pointer (blocksRaycasts).
// Nested groups combine: alpha multiplies, and a false flag anywhere above wins.
#pragma once

#include "engine/component.h"

namespace pp {

class CanvasGroup : public Behaviour {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// The combined settings of the enabled canvas groups at and above an object.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    static GroupState Of(const GameObject* object);
};

}  // namespace pp
