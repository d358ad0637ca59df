// The rule the pencil feedback shares: a pencil is still in a frame when its world position
// (x, y) moved less than the engine's tolerance for equal 2D vectors since the previous frame.
// Feedback keeps running for a grace time after the last movement and restarts at once.
#pragma once

#include "engine/math.h"

namespace pp {

constexpr float PencilStillSqrDistance = 9.9999994e-11f;

inline bool PencilIsStill(Vector2 current, Vector2 previous) {
    return (current - previous).sqrMagnitude() < PencilStillSqrDistance;
}

// One frame of the grace timer: counts down while still, refills on movement.
inline float PencilGraceTimer(float left, bool still, float graceTime, float deltaTime) {
    return still ? left - deltaTime : graceTime;
}

}  // namespace pp
