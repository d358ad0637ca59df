/*
 * Turns a drawing into a normalised cloud of evenly spaced points and measures how far apart two
 * such clouds are. MakePointCloud prepares each drawing once; GreedyCloudMatch then runs
 * CloudDistance on two prepared clouds from several starts and keeps the smallest sum. The
 * matching relies on both clouds having the same number of points.
 */
#include "point_cloud_baseline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pp::eval {
namespace {

float CloudDistance(const std::vector<Vector2>& a, const std::vector<Vector2>& b, int start) {
    const int n = static_cast<int>(a.size());
    bool matched[kPointCloudSize] = {};
    float sum = 0;
    int i = start;
    do {
        int index = -1;
        float min = std::numeric_limits<float>::infinity();
        for (int j = 0; j < n; ++j)
            if (!matched[j]) {
                float d = Vector2::Distance(a[i], b[j]);
                if (d < min) min = d, index = j;
            }
        matched[index] = true;
        // Weights fall from 1 at the start to 1/n at the last point, as early points choose among
        // more free partners. With start 30 and n 32, i = 1 is three steps on and weighs 1 - 3/32.
        float weight = 1 - static_cast<float>((i - start + n) % n) / n;
        sum += weight * min;
        i = (i + 1) % n;
    } while (i != start);
    return sum;
}

}  // namespace

PointCloud MakePointCloud(const std::vector<std::vector<Vector2>>& strokes) {
    const int n = kPointCloudSize;
    float length = 0;
    for (const auto& s : strokes)
        for (size_t i = 1; i < s.size(); ++i) length += Vector2::Distance(s[i - 1], s[i]);
    float interval = length / (n - 1);
    std::vector<Vector2> out;
    out.reserve(n);
    // Carried over from stroke to stroke, while the jump between two strokes adds nothing.
    float acc = 0;
    for (const auto& s : strokes) {
        if (s.empty()) continue;
        if (out.empty()) out.push_back(s[0]);
        Vector2 prev = s[0];
        for (size_t i = 1; i < s.size(); ++i) {
            Vector2 cur = s[i];
            float d = Vector2::Distance(prev, cur);
            // Cutting at q shortens d and goes on from q, so one long segment can yield several
            // points. With interval 3, acc 1 and d 10, t is 0.2, then 3/8 of the remaining 8.
            while (interval > 0 && acc + d >= interval && static_cast<int>(out.size()) < n) {
                float t = (interval - acc) / d;
                Vector2 q = Vector2::Lerp(prev, cur, t);
                out.push_back(q);
                d -= interval - acc;
                prev = q;
                acc = 0;
            }
            acc += d;
            prev = cur;
        }
    }
    while (static_cast<int>(out.size()) < n) out.push_back(strokes.back().back());

    Vector2 lo = out[0], hi = out[0];
    for (Vector2 p : out) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    float size = std::max(hi.x - lo.x, hi.y - lo.y);
    // Points that all coincide have no extent; dividing by 1 keeps them finite.
    if (size <= 0) size = 1;
    Vector2 c;
    for (Vector2& p : out) {
        p = (p - lo) / size;
        c += p;
    }
    c = c / static_cast<float>(n);
    for (Vector2& p : out) p -= c;
    return {std::move(out)};
}

float GreedyCloudMatch(const PointCloud& candidate, const PointCloud& pattern) {
    const int n = kPointCloudSize;
    // The root of 32 rounds down to 5, so the starts are 0, 5 and so on up to 30: seven starts,
    // fourteen distances.
    const int step = static_cast<int>(std::floor(std::pow(n, 1 - 0.5)));
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < n; i += step) {
        best = std::min(best, CloudDistance(candidate.points, pattern.points, i));
        best = std::min(best, CloudDistance(pattern.points, candidate.points, i));
    }
    return best;
}

}  // namespace pp::eval
