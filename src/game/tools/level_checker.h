// The level checker: loads levels headless in the game scene and proves, for each, that it can
// be played as designed. Per level it checks that the level loads without a content error and
// that drawing its solutions wins it; that every text it shows exists in every language and the
// first levels show the drawing prompt; that its icon is the snapshot of the level as it is now;
// and, for every gesture trigger as it becomes drawable:
//  - its drawing area covers the answer with a margin of a fifth of the answer's size on every
//    side, so a stroke begun on the object the answer joins still counts;
//  - natural drawings of the answer (tilted, scaled, wobbly, either end, slow and fast) complete
//    it, and those drawn in place complete no other trigger;
//  - common wrong shapes do not complete it, unless the trigger lists them in similarShapes.
// Every failure is printed as one line naming the level, the trigger and the drawing.
#pragma once

#include <string>
#include <vector>

namespace pp {

// Checks the levels named (numbers such as "7" or names such as "Level0007"), or every level
// of the level order when none is named. Prints one line per level and per failure; returns
// the process exit code: 0 when every check passed, 1 otherwise.
int RunLevelChecker(const std::vector<std::string>& levels);

}  // namespace pp
