// What the preparation of a gesture (gesture_matcher.h) measures at every resampled point of a
// line: its tangent, how much the line turns there, the step from the point before, and the
// point's share of the sums the distance needs. The sums themselves are the preparation's, taken
// in point order.
#pragma once

#include "engine/math.h"
#include "platform/gesture/gesture_matcher.h"

namespace pp {

// The turning is measured between chords this many points long.
constexpr int kTurnSpan = 2;

// Unit tangents of resampled points: central differences, one-sided at the ends of an open
// line, wrapping round a closed one.
void Tangents(const float* x, const float* y, int n, bool closed, float* tx, float* ty);

// The turning at every resampled point, in radians, measured between chords kTurnSpan points
// long so that the jitter of a hand-drawn line counts less than its real corners and curves (0
// where the chords have no length). Near the ends of an open line the chords are shorter; with
// `endsOnly` only the points within kTurnSpan of an end are measured.
void TurnAngles(const Vector2* p, int n, bool closed, float* turn, bool endsOnly = false);

// The points (x, y) moved by -centre and scaled by (kx, ky) / radius, into (nx, ny), which may be
// (x, y) themselves.
void NormalisePoints(const float* x, const float* y, int n, Vector2 centre, float kx, float ky,
                     float radius, float* nx, float* ny);

// The sector of kCloudTurnSectors equal sectors from -pi that the direction (u, v) lies in, or
// kCloudTurnSectors for a zero vector.
unsigned char TurnSector(float u, float v);

// For chords (dx, dy) of cloud points: their unit tangents (0 for a chord of no length) as
// doubled-angle directions (u, v), which are the same for both drawing directions, and the
// sector of each.
void CloudDirections(const float* dx, const float* dy, int n, float* u, float* v,
                     unsigned char* sector);

struct PointMeasures {
    float turn[kMatchPoints];    // TurnAngles
    float step[kMatchPoints];    // from the point before (for the first of a closed line: the last)
    float energy[kMatchPoints];  // |p|^2 + w |t|^2
    bool unitTangents = true;    // every tangent has length 1
};

// From the line's normalised points, in the first run of its forward track: its tangents, its
// reverse track (both written out twice for a closed line), the radius of every point and the
// point measures, with `w` the tangents' weight.
void MeasurePoints(MatchLine& line, float w, PointMeasures& out);

}  // namespace pp
