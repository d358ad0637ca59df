/*
 * Drives the pencil picture from the stroke's on and off calls and the shared
 * GameController::touchWorldPosition. SetPensilState is the entry point: it switches the object,
 * asks InsideUI whether the picture must be transparent, and ends by placing it with MoveToTouch.
 * WaitForOutUI runs later on the window and gives the alpha back.
 */
#include "game/game_ui/pencil_panel.h"

#include "engine/transform.h"
#include "engine/ui/image.h"
#include "game/game_ui/game_window.h"
#include "game/level/game_controller.h"

namespace pp {

void PencilPanel::SetPensilState(bool state) {
    GameObject* pencil = _window.pensil.get();
    if (!pencil) return;
    if (state && (!_window.gameObject()->activeInHierarchy() || _window.AnyWidgetActive())) return;
    if (pencil->activeSelf() != state) pencil->SetActive(state);
    if (!pencil->activeSelf()) return;
    if (Image* image = _window.pensilImage.get()) {
        image->color.a = 1;
        if (InsideUI(GameController::touchWorldPosition)) {
            image->color.a = 0;
            if (_window.gameObject()->activeInHierarchy()) _window.StartSequence(WaitForOutUI());
        }
    }
    MoveToTouch();
}

Sequence PencilPanel::WaitForOutUI() {
    while (InsideUI(GameController::touchWorldPosition)) co_await WaitFrame{};
    // Looked up again after the wait, because the image may be gone by the time the finger leaves.
    if (Image* image = _window.pensilImage.get()) image->color.a = 1;
}

bool PencilPanel::InsideUI(Vector3 worldPosition) const {
    if (_window.AnyWidgetActive()) return true;
    for (const Ref<GameObject>& area : _window.deactivateEraseInTransforms) {
        GameObject* o = area.get();
        if (!o || !o->activeInHierarchy()) continue;
        const Transform& t = o->transform();
        const Vector3 position = t.position();
        const Vector3 scale = t.lossyScale();
        const Rect rect = t.rect();
        // The rect's edges are relative to the object's position, so they are scaled before being
        // added: position 100, xMin -50 and scale 2 give a left edge at 0. Rotation is not
        // considered.
        const float xMin = position.x + rect.xMin() * scale.x;
        const float xMax = position.x + rect.xMax() * scale.x;
        const float yMin = position.y + rect.yMin() * scale.y;
        const float yMax = position.y + rect.yMax() * scale.y;
        if (worldPosition.x >= xMin && worldPosition.x <= xMax && worldPosition.y >= yMin &&
            worldPosition.y <= yMax)
            return true;
    }
    return false;
}

void PencilPanel::MoveToTouch() {
    GameObject* pencil = _window.pensil.get();
    if (!pencil) return;
    Transform& t = pencil->transform();
    t.SetPosition(GameController::touchWorldPosition);
    // Setting the world position can also change the local z, so the z is cleared afterwards, not
    // before.
    Vector3 local = t.localPosition();
    local.z = 0;
    t.SetLocalPosition(local);
}

}  // namespace pp
