// What the player cannot read or reach on a window: each text and each control of one part of
// the window (a direct child of the window's object) that a graphic of a later part, drawn on
// top of it, overlaps. Texts count by their laid-out block, not their box; graphics count where
// they are drawn at all (active, enabled, not fully transparent, inside their masks). Within
// one part overlaps are the part's own design and are not reported.
#pragma once

#include <string>
#include <vector>

namespace pp {

class GameObject;

struct CoveredControl {
    std::string covered;  // path of the text or control
    std::string by;       // path of the graphic drawn over it
};

std::vector<CoveredControl> FindCoveredControls(GameObject& window);

}  // namespace pp
