#include "game/drawing/hint_layout.h"

#include <algorithm>
#include <cmath>

namespace pp::HintLayout {

namespace {

// Number of steps for a segment: the nearest integer (halves to even), at least 1.
int StepCount(Vector2 from, Vector2 to, float step) {
    float n = std::nearbyint((to - from).magnitude() / step);
    if (!(n >= 1)) return 1;  // also NaN from bad content
    return static_cast<int>(std::min(n, 1e7f));
}

void AppendSegment(std::vector<GesturePoint>& out, Vector2 q, Vector2 p, float step) {
    int n = StepCount(q, p, step);
    for (int i = 1; i <= n; ++i)
        out.emplace_back(q + (p - q) * Mathf::Clamp01(static_cast<float>(i) / n));
}

}  // namespace

std::vector<GesturePoint> DensifyLine(const std::vector<Vector2>& points, bool closed) {
    std::vector<GesturePoint> dense;
    if (points.empty()) return dense;
    dense.emplace_back(points[0]);
    for (size_t i = 1; i < points.size(); ++i)
        AppendSegment(dense, points[i - 1], points[i], SegmentStep);
    if (closed) AppendSegment(dense, points.back(), points.front(), ClosingStep);
    MarkKeyPoints(dense, closed);
    return dense;
}

void MarkKeyPoints(std::vector<GesturePoint>& dense, bool closed) {
    const size_t m = dense.size();
    if (m == 0) return;
    dense.front().key = true;
    dense.back().key = true;
    // For an open line the last look wraps round to the first point; the last point is a key
    // point already, so that look changes nothing.
    const size_t c = closed ? 1 : 0;
    for (size_t i = 0; i + 1 < m + c; ++i) {
        Vector2 a = dense[i].point;
        GesturePoint& b = dense[(i + 1) % m];
        Vector2 cpt = dense[(i + 2) % m].point;
        if (Vector2::Angle(a - b.point, cpt - b.point) < KeyAngle) b.key = true;
    }
}

std::vector<GesturePoint> MapToRect(const std::vector<GesturePoint>& dense, Vector2 rectSize,
                                    float lengthScale) {
    std::vector<GesturePoint> out;
    out.reserve(dense.size());
    double total = 0;  // summed in double: a line holds thousands of tiny steps
    for (const GesturePoint& d : dense) {
        GesturePoint g(PatternToLocal(d.point, rectSize), d.key);
        if (!out.empty()) {
            total +=
                static_cast<double>(Vector2::Distance(g.point, out.back().point)) * lengthScale;
            g.totalLength = static_cast<float>(total);
        }
        out.push_back(g);
    }
    return out;
}

namespace {

// The first index from `from` to `endIndex` whose point lies `length` or further along the path;
// endIndex + 1 when none does.
int IndexAtOrBeyond(const std::vector<GesturePoint>& points, int from, int endIndex, float length) {
    while (from <= endIndex && points[from].totalLength < length) ++from;
    return from;
}

// The point `length` along the path, between points[i - 1] and points[i] (i as found by
// IndexAtOrBeyond); points[i] itself at the stretch's start, nothing past its end.
Vector2 PointReached(const std::vector<GesturePoint>& points, int startIndex, int endIndex, int i,
                     float length) {
    if (i > endIndex) return {};
    const GesturePoint& q = points[i];
    if (i == startIndex) return q.point;
    const GesturePoint& p = points[i - 1];
    float t = Mathf::Clamp01((length - p.totalLength) / (q.totalLength - p.totalLength));
    return p.point + (q.point - p.point) * t;
}

}  // namespace

Vector2 GetPoint(const std::vector<GesturePoint>& points, int startIndex, int endIndex,
                 float length) {
    startIndex = std::max(startIndex, 0);
    endIndex = std::min(endIndex, static_cast<int>(points.size()) - 1);
    return PointReached(points, startIndex, endIndex,
                        IndexAtOrBeyond(points, startIndex, endIndex, length), length);
}

std::vector<Vector2> SpaceHintPoints(const std::vector<GesturePoint>& path, float maxPointDist) {
    std::vector<Vector2> out;
    if (path.size() < 2) return out;
    int start = 0;
    for (int end = 1; end < static_cast<int>(path.size()); ++end) {
        if (!path[end].key) continue;
        float from = path[start].totalLength;
        float len = path[end].totalLength - from;
        // A distance of 0 or less (bad content) leaves only the key points.
        int k =
            maxPointDist > 0 ? static_cast<int>(std::ceil(len / maxPointDist)) : (len > 0 ? 1 : 0);
        if (k < 1) continue;  // a stretch of no length: the next one starts where this did
        // GetPoint(path, start, end, at) for each point, found by one walk along the stretch
        // rather than from its start each time: a long line holds thousands of steps.
        int i = start;
        float last = from;
        for (int j = start == 0 ? 0 : 1; j <= k; ++j) {
            // The last point of a stretch is its key point itself; computing it as
            // from + len * k / k could land a rounding step beyond it, where GetPoint finds
            // nothing.
            float at = j == k ? path[end].totalLength : from + len * static_cast<float>(j) / k;
            if (at < last) i = start;
            last = at;
            i = IndexAtOrBeyond(path, i, end, at);
            out.push_back(PointReached(path, start, end, i, at));
        }
        start = end;
    }
    return out;
}

}  // namespace pp::HintLayout
