// Controls the pointer can operate. A Selectable is interactable when its own flag is set, it
// is enabled on an active object, and every canvas group above allows interaction. A Button
// raises onClick when a press and its release both land on it while it is interactable.
#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace pp {

class Selectable : public Behaviour, public PointerHandler {
  public:
    bool interactable = true;
    // The graphic that shows the control (informational; hits come from any raycast target
    // in the control's subtree).
    Ref<Graphic> targetGraphic;

    bool IsInteractable() const;
    void Awake() override;
};

class Button : public Selectable {
  public:
    Event<> onClick;
    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace pp
