// What the windows need of the level flow. The game controller sits above the windows, so
// they reach it through these hooks, which the composition root binds; unbound, a request
// logs an error and does nothing.
#pragma once

#include <functional>

namespace pp {

struct LevelFlow {
    // The controller's current position in the play order (1-based).
    static std::function<int()> currentPosition;
    // Loads the level at a position of the play order.
    static std::function<void(int position)> loadPosition;

    static int CurrentPosition();
    static void LoadPosition(int position);
};

}  // namespace pp
