// The shapes a level declares: a pattern is an id and one or more lines, each line a list of
// points normalised to the drawing rectangle (0..1 on each axis, 0.5, 0.5 at its centre, y up).
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"

namespace pp {

struct GestureLine {
    std::vector<Vector2> points;
    // A closed line runs back from its last point to its first; it may be drawn starting
    // anywhere on the loop.
    bool closed = false;
    bool operator==(const GestureLine&) const = default;
};

struct GesturePattern {
    std::string id;
    std::vector<GestureLine> lines;
    bool operator==(const GesturePattern&) const = default;
};

}  // namespace pp
