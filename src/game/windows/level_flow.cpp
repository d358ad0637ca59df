/*
 * Passes the windows' requests to the bound hooks and supplies a fallback for each unbound one.
 */
#include "game/windows/level_flow.h"

#include <string>

#include "engine/log.h"

namespace pp {

std::function<int()> LevelFlow::currentPosition;
std::function<void(int)> LevelFlow::loadPosition;
std::function<bool(int)> LevelFlow::preparePosition;
std::function<bool()> LevelFlow::prepared;

int LevelFlow::CurrentPosition() {
    if (currentPosition) return currentPosition();
    Log::Error("LevelFlow: nothing tells the windows the current level position");
    // Position 1 is the start of the play order, so callers still get a valid 1-based number.
    return 1;
}

void LevelFlow::LoadPosition(int position) {
    if (loadPosition)
        loadPosition(position);
    else
        Log::Error("LevelFlow: nothing loads level position " + std::to_string(position));
}

bool LevelFlow::PreparePosition(int position) {
    return preparePosition && preparePosition(position);
}

bool LevelFlow::Prepared() {
    // With no hook this reports done, so a caller polling it stops waiting at once.
    return !prepared || prepared();
}

}  // namespace pp
