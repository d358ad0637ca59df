#include "game/game_ui/error_panel.h"

#include "engine/prefab.h"
#include "game/game_ui/game_window.h"

namespace pp {

void ErrorPanel::CreateErrorMarks() {
    GameObject* errorTemplate = _window.errorWidget.get();
    GameObject* errorParent = _window.errorContainer.get();
    if (!errorTemplate || !errorParent) return;
    _errorWidgetBuffer.clear();
    for (int i = 0; i < ErrorWidgetCount; ++i) {
        GameObject* mark = Instantiate(errorTemplate, errorParent);
        mark->SetActive(false);
        _errorWidgetBuffer.emplace_back(mark);
    }
}

}  // namespace pp
