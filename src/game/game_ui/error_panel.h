// The error marks over the level: a pool of ErrorWidgetCount copies of the errorWidget
// template under errorContainer, made when the window starts and reused in turn.
#pragma once

#include <vector>

#include "engine/game_object.h"
#include "engine/object.h"

namespace pp {

class GameWindow;

class ErrorPanel {
  public:
    static constexpr int ErrorWidgetCount = 20;

    explicit ErrorPanel(GameWindow& window) : _window(window) {}

    // Makes the pool of hidden error marks (nothing without a template and a container).
    void CreateErrorMarks();
    const std::vector<Ref<GameObject>>& errorWidgetBuffer() const { return _errorWidgetBuffer; }

  private:
    GameWindow& _window;
    std::vector<Ref<GameObject>> _errorWidgetBuffer;
};

}  // namespace pp
