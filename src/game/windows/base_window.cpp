/*
 * Toggles the window's object and picks the hook from its state just before the change.
 */
#include "game/windows/base_window.h"

namespace pp {

void BaseWindow::Show(const std::any& showParams) {
    GameObject* go = gameObject();
    go->transform().SetAsLastSibling();
    if (!go->activeInHierarchy()) {
        go->SetActive(true);
        OnWindowShow(showParams);
    } else {
        OnWindowActivate(showParams);
    }
}

void BaseWindow::Close(const std::any& /*closeParam*/) {
    GameObject* go = gameObject();
    // Closing an already closed window returns here, so OnWindowClose is not repeated.
    if (!go->activeSelf()) return;
    go->SetActive(false);
    OnWindowClose();
}

}  // namespace pp
