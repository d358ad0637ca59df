/*
 * Computes headings and turns in degrees by plain arithmetic, with no shared state; degenerate
 * input such as equal points or a zero vector gives 0.
 */
#include "game/drawing/math_ext.h"

#include <algorithm>
#include <cmath>

namespace pp {

float MathExt::CalculateHorizontalAngle(Vector2 pos1, Vector2 pos2) {
    float dx = pos2.x - pos1.x;
    float dy = pos2.y - pos1.y;
    if (std::fabs(dx) < 0.0001f) return dy >= 0 ? 0.f : 180.f;
    // From (0, 0), the point (1, 1) gives -45 + 90 = 45; (-1, 1) gives 45 + 90 = 135, and the half
    // turn below makes it 315.
    float a = std::atan((pos1.y - pos2.y) / dx) * 57.29578f + 90.f;
    if (pos2.x < pos1.x) a += 180.f;
    return a;
}

float MathExt::SignedAngle(Vector3 a, Vector3 b) {
    float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    float angle = 0;
    if (d >= 1e-15f) {
        // Rounding can push the cosine just past 1, where acos returns NaN.
        float c = std::clamp((a.x * b.x + a.y * b.y + a.z * b.z) / d, -1.f, 1.f);
        angle = std::acos(c) * Mathf::Rad2Deg;
    }
    float crossY = a.z * b.x - a.x * b.z;
    return crossY < 0 ? -angle : angle;
}

float MathExt::GetDeltaAngle(float fromAngle, float toAngle) {
    float d = toAngle - fromAngle;
    if (!std::isfinite(d)) return 0;
    // From 0 to 350 leaves 350, which the loop below turns into -10.
    d = std::fmod(d, 360.f);  // same result as stepping by 360, without a long loop
    while (d > 180) d -= 360;
    while (d < -180) d += 360;
    return d;
}

}  // namespace pp
