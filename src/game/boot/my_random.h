// A named pseudo-random generator: uniform numbers, integer and float ranges, and random points
// and directions. Nothing in the game depends on its exact sequence.
#pragma once

#include <cstdint>
#include <random>

#include "engine/math.h"

namespace pp {

class MyRandom {
  public:
    // Seeds itself with URandom::randomSeed().
    MyRandom();
    explicit MyRandom(int seed);

    // Replaces the generator by a new one seeded with `value`.
    void seed(int value);

    // The next uniform number in [0, 1).
    float value();
    // A uniform integer from min to max - 1; min when max is not above min.
    int Range(int min, int max);
    // min + (max - min) * value().
    float Range(float min, float max);

    Vector2 insideUnitCircle();
    // A point inside the unit sphere, never the centre itself (length at least 0.01).
    Vector3 insideUnitSphere();
    Vector3 onUnitSphere();
    // The rotation looking along onUnitSphere() with the world's up direction.
    Quaternion rotation();

  private:
    std::mt19937 _random;
};

}  // namespace pp
