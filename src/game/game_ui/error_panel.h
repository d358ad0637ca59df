// The error marks over the level: a pool of ErrorWidgetCount copies of the errorWidget
// template under errorContainer, made when the window starts and reused in turn. A mistake in
// a level (the controller's onError) plays the error sound, vibrates and shows the next mark
// where the pointer is; the marks stay in the world where the error happened.
#pragma once

#include <vector>

#include "engine/object.h"
#include "engine/sequence.h"

namespace pp {

class ErrorWidget;
class GameWindow;

class ErrorPanel {
  public:
    static constexpr int ErrorWidgetCount = 20;

    explicit ErrorPanel(GameWindow& window) : _window(window) {}

    // Makes the pool of hidden error marks (nothing without a template and a container).
    void CreateErrorMarks();
    // Starts ShowErrorWithDelay on the window.
    void ShowError();
    // One frame later: the error sound, a vibration and the next mark at the pointer.
    Sequence ShowErrorWithDelay();

    const std::vector<Ref<ErrorWidget>>& errorWidgetBuffer() const { return _errorWidgetBuffer; }
    int errorWigetIndex() const { return _errorWigetIndex; }
    // The number of marks on screen.
    int MarksVisible() const;

  private:
    GameWindow& _window;
    std::vector<Ref<ErrorWidget>> _errorWidgetBuffer;
    int _errorWigetIndex = 0;
};

}  // namespace pp
