/*
 * Checks interactability at the moment of the click rather than at the press, and has each waking
 * control install pointer routing in its world.
 */
#include "engine/ui/button.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"

namespace pp {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && GroupState::Of(gameObject()).interactable;
}

void Selectable::Awake() {
    EventSystem::Install(gameObject()->world());
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Raise();
}

}  // namespace pp
