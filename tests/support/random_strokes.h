// Random drawings for the recogniser's tests: each stroke wanders from a random start in small
// random steps, with a point count drawn from [minPoints, minPoints + extraPoints).
#pragma once

#include <random>
#include <vector>

#include "engine/math.h"

namespace pp {

inline std::vector<std::vector<Vector2>> RandomStrokes(std::mt19937& rng, int lines, int minPoints,
                                                       int extraPoints) {
    std::uniform_real_distribution<float> u(0, 1);
    std::vector<std::vector<Vector2>> strokes(lines);
    for (auto& line : strokes) {
        Vector2 p{u(rng), u(rng)};
        const int points = minPoints + static_cast<int>(u(rng) * extraPoints);
        for (int i = 0; i < points; ++i) {
            line.push_back(p);
            p += Vector2{u(rng) - 0.5f, u(rng) - 0.5f} * 0.2f;
        }
    }
    return strokes;
}

}  // namespace pp
