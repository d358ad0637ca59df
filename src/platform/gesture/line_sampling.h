// Walking a drawn line and placing evenly spaced points along it, for the preparation of a
// gesture (gesture_matcher.h): the line is measured once (its segments and how far along the
// walk each point lies) and then resampled as often as the preparation needs.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/math.h"

namespace pp {

// A stroke as it is read: its points with x stretched by `xScale`, and for a closed line its
// first point once more at the end.
struct StrokeView {
    const std::vector<Vector2>& in;
    bool closed;
    float xScale;
    size_t size() const { return in.size() + (closed ? 1 : 0); }
    Vector2 operator[](size_t i) const {
        Vector2 p = in[i < in.size() ? i : 0];
        if (xScale != 1) p.x *= xScale;
        return p;
    }
};

// A line is walked round its loop only when it is closed and has more than one place.
StrokeView WalkedView(const std::vector<Vector2>& in, bool closed, float xScale);

// Resamples a walk (`segments` its segment lengths, `walkedTo` the length walked up to each of
// its points, the sums of the segments before it taken in order, and `length` the whole walk)
// to `n` points evenly spaced along it. A closed line is walked round its loop and its n points
// split the loop into n equal parts. Repeated points are segments of no length, which the walk
// steps over.
void Resample(const StrokeView& pts, const float* segments, const float* walkedTo, float length,
              int n, float* outX, float* outY);

}  // namespace pp
