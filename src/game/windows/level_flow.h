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
    // Starts reading a position's level and making its pictures off the main thread; false when
    // there is nothing to wait for (ready already, or nothing to prepare). Then `prepared` says,
    // without waiting, whether it is done.
    static std::function<bool(int position)> preparePosition;
    static std::function<bool()> prepared;

    static int CurrentPosition();
    static void LoadPosition(int position);
    // Unbound: false and true.
    static bool PreparePosition(int position);
    static bool Prepared();
};

}  // namespace pp
