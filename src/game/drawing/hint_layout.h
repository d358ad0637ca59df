// The geometry of a hint: how a pattern line becomes a row of evenly spaced hint points.
//
//   1. DensifyLine cuts every segment of the line (pattern space, 0..1) into tiny steps, so
//      that corners can be found by looking at three neighbouring points;
//   2. MarkKeyPoints flags the ends and every point where the path turns sharper than
//      KeyAngle degrees;
//   3. MapToRect moves the points into the trigger's rectangle and sums the path length;
//   4. SpaceHintPoints places points at most maxPointDist apart along every stretch between
//      two key points, both ends included, so every corner gets exactly one hint point.
// Everything here is pure and runs once per trigger when its hint is first built.
#pragma once

#include <vector>

#include "engine/math.h"
#include "game/drawing/gesture_point.h"

namespace pp::HintLayout {

// Step of the densification of a segment, and of the closing segment of a closed line.
constexpr float SegmentStep = 0.00015f;
constexpr float ClosingStep = 0.0005f;
// A turn between neighbouring segments of less than this angle (degrees) is a corner.
constexpr float KeyAngle = 120.f;

// The dense points of a line (steps 1 and 2): first and last point and every corner are key.
std::vector<GesturePoint> DensifyLine(const std::vector<Vector2>& points, bool closed);
// Flags the ends and the corners of a dense line.
void MarkKeyPoints(std::vector<GesturePoint>& dense, bool closed);
// Maps pattern coordinates into a rectangle of `rectSize` centred on the origin and sets every
// point's totalLength, with distances multiplied by `lengthScale`.
std::vector<GesturePoint> MapToRect(const std::vector<GesturePoint>& dense, Vector2 rectSize,
                                    float lengthScale);
// The position `length` along the path between startIndex and endIndex: interpolated between
// the two points around it; the start point itself when the length is not beyond it; the zero
// vector when the length lies beyond endIndex.
Vector2 GetPoint(const std::vector<GesturePoint>& points, int startIndex, int endIndex,
                 float length);
// The hint points along a mapped path, in path order.
std::vector<Vector2> SpaceHintPoints(const std::vector<GesturePoint>& path, float maxPointDist);

// (p.x - 0.5, p.y - 0.5) scaled by the rectangle's size.
inline Vector2 PatternToLocal(Vector2 p, Vector2 rectSize) {
    return {(p.x - 0.5f) * rectSize.x, (p.y - 0.5f) * rectSize.y};
}

}  // namespace pp::HintLayout
