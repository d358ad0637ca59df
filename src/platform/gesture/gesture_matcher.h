// Shape comparison behind the recogniser.
//
// A gesture (one or more lines, each a polyline) is prepared once: every line is resampled to
// kMatchPoints points evenly spaced along its length, and the whole gesture is moved so that
// its centroid is at the origin and scaled so that its mean squared radius is 1 (each line
// weighted by its share of the total length). Position and size therefore never matter, and
// the aspect ratio does: a drawing puzzle tells a tall box from a wide one. The narrower axis
// of an elongated gesture is stretched a little (at most by minorAxisBoost) before scaling, so
// that the detail across a tall bracket or a wide arc weighs more against its long sweep.
//
// Two prepared gestures are compared point by point (the paired distance) and as clouds. The local
// cost of matching two points is the squared difference of their positions plus the weighted
// squared difference of their unit tangents, so both where the pen went and which way it was
// heading count.
//  - Direction: every line is also tried reversed, so an open line may be drawn from either
//    end; a closed line is tried from every start point on its loop, both ways round.
//  - Rotation: a rigid fit finds the best rotation in closed form, limited to
//    +-maxRotationDeg, so a slightly tilted drawing still matches while a V never matches a
//    caret. The rigid fit also picks the start point on a closed line.
//  - Warping: the rotated pattern is then matched by dynamic time warping within a narrow
//    band, so a drawing whose parts are a little longer or shorter than the pattern's still
//    lines up; the distance is the mean local cost along the cheapest path.
//  - Several lines, same count: every drawn line is paired with a pattern line (the cheapest
//    assignment, each pair in its best direction), so the lines may be drawn in any order and
//    direction; pair distances are weighted by the lines' shares of the length.
//  - A share (cloudMix) of the cloud distance below is added to the paired distance.
//  - Different counts (an X drawn in one stroke against a two-line X): the gestures are compared
//    as clouds of points with undirected tangents, by the mean distance from each point to the
//    nearest point of the other cloud, both ways.
// Complex patterns (many turns: a curly brace, a star) are drawn far less alike from one time to
// the next than simple ones (a line, a bracket), so the distance to a pattern is divided by a
// tolerance that grows with how much the pattern turns: (turning / 360 degrees) ^
// complexityExponent, kept within [1 / maxComplexityFactor, maxComplexityFactor]. The room above
// 1 is given only as far as the drawing turns that much too: a drawing that turns less than a
// complex pattern has none of the looseness the room is for, and without the limit a pattern
// that turns a lot would draw in any curly drawing. Every line of a pattern beyond the first (up
// to three) widens the tolerance by extraLineTolerance: where separate lines sit relative to one
// another varies from drawing to drawing.
// Line lengths: every line is resampled to the same number of points, which hides how long it
// is against the others (a P's bowl is shorter than its stem, a D's longer), yet people keep
// those proportions from one drawing to the next. Each pair of lines therefore also costs the
// squared difference of the two lines' lengths (their shares of the length, times the pattern's
// length in the normalised frame) times lineLengthWeight, the cost the points would have if
// they had not been spread out to fit.
// Corners: the share of a gesture's turning that happens in sharp turns (over cornerAngleDeg
// between chords two points long), counted against at least one full turn, tells a square from a
// circle and a bracket from a brace where positions are close. The squared difference of the two
// shares, times cornerWeight, is added to the distance, in proportion to how much the pattern
// turns (up to one full turn), so nearly straight patterns, whose few turns are mostly jitter,
// are not judged by it. A drawn line whose ends meet (closer than loopGap of its length) is
// measured round the loop, so the corner where a square was begun counts too.
// The distance becomes a score in 0..1 with score = 0.7 ^ (distance / acceptDistance), so the
// default acceptance score 0.7 accepts exactly the distances up to acceptDistance, a value
// calibrated on recorded gestures of many people (bench/recognizer_eval).
#pragma once

#include <limits>
#include <span>
#include <vector>

#include "engine/math.h"
#include "platform/gesture/gesture_pattern.h"

namespace pp {

constexpr int kMatchPoints = 48;
constexpr int kCloudPoints = 32;
constexpr int kCloudTurnSectors = 8;

struct MatchOptions {
    float maxRotationDeg = 8;
    float tangentWeight = 0.45f;
    // How far (in resampled points) warping may shift a drawn point along the pattern.
    int warpBand = 6;
    // Share of the cloud distance added to the paired distance, a second opinion that does
    // not depend on how the points pair up.
    float cloudMix = 0.5f;
    // Gestures with different line counts are compared by the cloud alone, which reads lower
    // than the paired distance for the same shapes; it is scaled by this factor (and by
    // 1 + cloudMix) to keep both on one scale.
    float cloudFactor = 2.5f;
    float acceptDistance = 0.44f;
    float minorAxisBoost = 1.15f;
    float complexityExponent = 0.3f;
    float maxComplexityFactor = 1.6f;
    float extraLineTolerance = 0.2f;
    float cornerWeight = 0.4f;
    float cornerAngleDeg = 35;
    // The turning (in full turns) against which the corner share is counted and from which the
    // corner term has its full weight.
    float cornerBaseTurns = 1;
    float loopGap = 0.1f;
    // Weight of the length term of a pair of lines: 1/12 is the mean squared slide of evenly
    // spaced points along a line that is longer by one unit, the two lined up at their middles.
    float lineLengthWeight = 1.0f / 12;
};

// The resampled points of a line in one drawing direction; a closed line's are written out twice
// in a row so that every start point reads as one contiguous run.
struct MatchTrack {
    float x[2 * kMatchPoints], y[2 * kMatchPoints];    // position in the normalised frame
    float tx[2 * kMatchPoints], ty[2 * kMatchPoints];  // unit tangent, zero for a dot
};

struct MatchLine {
    MatchTrack forward;          // as drawn
    MatchTrack reverse;          // the other way round (tangents turned round)
    float share = 0;             // weight of the line in the gesture
    float sumSq = 0;             // sum of |p|^2 + w |t|^2, for the distance
    float radius[kMatchPoints];  // distance of each point as drawn from the gesture's centre
    bool unitTangents = false;   // every tangent has length 1 (not so for a dot)
    bool closed = false;
};

struct MatchGesture {
    std::vector<MatchLine> lines;
    // The whole gesture as an unordered cloud; (u, v) is the tangent's doubled angle, which is
    // the same for both drawing directions.
    float cx[kCloudPoints], cy[kCloudPoints], cu[kCloudPoints], cv[kCloudPoints];
    // The sector of (u, v) directions each cloud point lies in: kCloudTurnSectors equal sectors
    // from -pi, or kCloudTurnSectors when (u, v) is zero (a dot).
    unsigned char cbin[kCloudPoints];
    bool valid = false;  // false for an empty gesture or a single dot
    // The complexity tolerance from the gesture's own turning, and the factor of its extra
    // lines; DistanceTolerance() makes the divisor of a distance from them.
    float turnTolerance = 1;
    float lineTolerance = 1;
    float length = 0;       // the length of all lines in the normalised frame
    float cornerShare = 0;  // share of the turning in sharp turns, against at least a full turn
    float turnedShare = 0;  // total turning as a share of one full turn, at most 1
};

// Prepares drawn strokes (any units, y up); `closed` may be empty (all open).
MatchGesture PrepareGesture(const std::vector<std::vector<Vector2>>& lines,
                            const std::vector<bool>& closed = {}, const MatchOptions& options = {});
// The same into `out`, with x stretched by `xScale` first. `out`'s storage is reused, so this
// allocates nothing once `out` has held as many lines.
void PrepareGesture(std::span<const std::vector<Vector2>> lines, const std::vector<bool>& closed,
                    const MatchOptions& options, float xScale, MatchGesture& out);
MatchGesture PreparePattern(const GesturePattern& pattern, const MatchOptions& options = {});

// Preparing a gesture from lines measured and resampled beforehand, for a search that tries the
// last strokes of a group as gestures of 1, 2, ... lines: every stroke is measured and resampled
// once (SampleLine) for all the gestures it is part of. The result is the same to the last bit
// as PrepareGesture's.
struct SampledLine {
    const std::vector<Vector2>* points = nullptr;  // must outlive PrepareSampled
    bool closed = false;                           // walked round its loop
    bool finite = true;                            // every point is a number
    float xScale = 1;
    float walked = 0;  // its length as walked
    float length = 0;  // the length it weighs by in the gesture
    std::vector<float> segments;
    std::vector<float> walkedTo;             // the length walked up to each point of the walk
    float x[kMatchPoints], y[kMatchPoints];  // the resampled points as drawn, x stretched
    Vector2 sum;                             // of the resampled points, added in order
};
void SampleLine(const std::vector<Vector2>& line, bool closed, float xScale, SampledLine& out);
// Lines without points are left out.
void PrepareSampled(std::span<const SampledLine> lines, const MatchOptions& options,
                    MatchGesture& out);

// Lower bounds that let warping a drawn line against one direction of a pattern line stop
// early: row[r] is never above the least local cost of row r of the warping path, and `total`
// never above their sum. A direction whose total passes the cutoff is not warped, and warping
// stops as soon as the rows done and the bound of the rows to come do.
struct WarpBound {
    float row[kMatchPoints];
    float total = 0;
};

// The distance between a drawn gesture and a pattern; 0 for identical shapes. Infinite when
// either is not valid. Work stops early once the distance is sure to reach `cutoff`;
// the value returned is then infinite. Below the cutoff it is the distance itself, exactly as
// without a cutoff. `bounds` (optional, for gestures with the same number of lines k) holds a
// WarpBound for drawn line i, pattern line j and direction d (0 as drawn, 1 reversed) at
// (i * k + j) * 2 + d; they only make the work stop earlier.
float GestureDistance(const MatchGesture& drawn, const MatchGesture& pattern,
                      const MatchOptions& options = {},
                      float cutoff = std::numeric_limits<float>::infinity(),
                      const WarpBound* bounds = nullptr);

// The complexity tolerance the distance from `drawn` to `pattern` is divided by.
float DistanceTolerance(const MatchGesture& drawn, const MatchGesture& pattern);

// The distance in two steps, for a search that measures the cheaper step of many pairs first.
// CloudPart is the share of the clouds and the corners before the division by the tolerance:
// for gestures with different line counts the whole distance, else the paired distance (never
// negative) is still to be added, so CloudPart / DistanceTolerance is never above the
// distance. GestureDistanceFrom completes the distance from it (infinite when either is not
// valid), the same value as GestureDistance with the same cutoff and bounds.
// With `rowBounds` (for each drawn cloud point, never above its cost against the nearest point
// of the pattern's cloud, but for rounding: CloudRowBounds), CloudPart gives up, returning
// infinity, once it is sure that the part divided by the tolerance exceeds `limit`; a part it
// returns is the same value as without them.
float CloudPart(const MatchGesture& drawn, const MatchGesture& pattern,
                const MatchOptions& options = {},
                float limit = std::numeric_limits<float>::infinity(),
                const float* rowBounds = nullptr);
float GestureDistanceFrom(float cloudPart, const MatchGesture& drawn, const MatchGesture& pattern,
                          const MatchOptions& options = {},
                          float cutoff = std::numeric_limits<float>::infinity(),
                          const WarpBound* bounds = nullptr);

float DistanceToScore(float distance, const MatchOptions& options = {});
// The largest distance whose score reaches `score` (infinite for a score of 0 or less).
float ScoreToDistance(float score, const MatchOptions& options = {});

}  // namespace pp
