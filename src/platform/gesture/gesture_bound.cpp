#include "platform/gesture/gesture_bound.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "platform/gesture/float_lanes.h"
#include "platform/gesture/wide_lanes.h"

namespace pp {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Bounds are scaled by this so that rounding never lifts one above the distance it bounds.
constexpr float kSafety = 0.999f;
// And lowered by this much, for the drawings whose distance is (nearly) 0, where a thousandth
// of it is no room at all.
constexpr float kSlack = 1e-6f;

// The bound data of one direction of a pattern line: the pattern points a drawn point i may be
// paired with are those within `band` of i; the first and last drawn points are paired with
// the first and last pattern points only.
// The narrowest cone round the mean of the unit vectors (x, y)[lo..hi] that holds them all,
// widened by `widen`: its middle direction and the cosine and sine of its half-angle, or a
// cosine of -2 when it would hold every direction (or a vector is not a unit vector).
void Cone(const float* x, const float* y, int lo, int hi, float widen, float& cx, float& cy,
          float& cosHalf, float& sinHalf) {
    cx = cy = 0, cosHalf = -2, sinHalf = 0;
    float sx = 0, sy = 0;
    for (int j = lo; j <= hi; ++j) {
        if (std::fabs(x[j] * x[j] + y[j] * y[j] - 1) > 1e-3f) return;
        sx += x[j], sy += y[j];
    }
    float s = std::sqrt(sx * sx + sy * sy);
    if (s < 1e-3f) return;
    float mx = sx / s, my = sy / s, cosMin = 1;
    for (int j = lo; j <= hi; ++j) cosMin = std::min(cosMin, mx * x[j] + my * y[j]);
    // A little wider still for rounding.
    float half = std::acos(std::clamp(cosMin, -1.0f, 1.0f)) + widen * 1.001f + 1e-3f;
    if (half >= Mathf::PI) return;
    cx = mx, cy = my, cosHalf = std::cos(half), sinHalf = std::sin(half);
}

void PrepareTrack(const MatchTrack& t, float maxRad, int band, BoundTrack& out) {
    constexpr int n = kMatchPoints;
    for (int i = 0; i < n; ++i) {
        int lo = std::max(0, i - band), hi = std::min(n - 1, i + band);
        if (i == 0) hi = 0;
        if (i == n - 1) lo = n - 1;
        float rLow = kInf, rHigh = 0;
        float ux[kMatchPoints], uy[kMatchPoints];  // the points' directions from the centre
        bool round = false;                        // a point at the centre: every direction
        for (int j = lo; j <= hi; ++j) {
            float r = std::sqrt(t.x[j] * t.x[j] + t.y[j] * t.y[j]);
            rLow = std::min(rLow, r), rHigh = std::max(rHigh, r);
            round = round || r < 1e-4f;
            ux[j] = r > 0 ? t.x[j] / r : 1, uy[j] = r > 0 ? t.y[j] / r : 0;
        }
        out.radiusLow[i] = rLow, out.radiusHigh[i] = rHigh;
        Cone(ux, uy, lo, hi, maxRad, out.sectorX[i], out.sectorY[i], out.sectorCos[i],
             out.sectorSin[i]);
        if (round) out.sectorCos[i] = -2;
        Cone(t.tx, t.ty, lo, hi, maxRad, out.coneX[i], out.coneY[i], out.coneCos[i],
             out.coneSin[i]);
    }
}

#if defined(PP_WIDE_LANES)
// TrackBound below, eight rows at a time, each with the same operations; the rows are added
// four at a time in the same order, so the sum is the same too.
PP_WIDE_TARGET float WideTrackBound(const MatchLine& a, const BoundTrack& b, float w, bool tangents,
                                    WarpBound* rest) {
    constexpr int n = kMatchPoints, kWide = 8;  // called only when n is a multiple of kWide
    const MatchTrack& t = a.forward;
    float* row = rest ? rest->row : nullptr;
    const __m256 zero = _mm256_setzero_ps(), two = _mm256_set1_ps(2),
                 wv = _mm256_set1_ps(tangents ? w : 0), safety = _mm256_set1_ps(kSafety);
    __m128 sum = _mm_setzero_ps();
    for (int i = 0; i < n; i += kWide) {
        // Squared distance from the drawn point to the pattern points' ring sector.
        const __m256 x = _mm256_loadu_ps(t.x + i), y = _mm256_loadu_ps(t.y + i),
                     r = _mm256_loadu_ps(a.radius + i);
        const __m256 low = _mm256_loadu_ps(b.radiusLow + i),
                     high = _mm256_loadu_ps(b.radiusHigh + i);
        const __m256 sx = _mm256_loadu_ps(b.sectorX + i), sy = _mm256_loadu_ps(b.sectorY + i);
        const __m256 sc = _mm256_loadu_ps(b.sectorCos + i), ss = _mm256_loadu_ps(b.sectorSin + i);
        const __m256 dot = _mm256_add_ps(_mm256_mul_ps(x, sx), _mm256_mul_ps(y, sy));
        const __m256 dr = WideMax(zero, WideMax(_mm256_sub_ps(low, r), _mm256_sub_ps(r, high)));
        const __m256 inside = _mm256_mul_ps(dr, dr);
        const __m256 side = WideAbs(_mm256_sub_ps(_mm256_mul_ps(x, sy), _mm256_mul_ps(y, sx)));
        const __m256 rc = _mm256_add_ps(_mm256_mul_ps(dot, sc), _mm256_mul_ps(side, ss));
        // rc < low ? low : (high < rc ? high : rc)
        const __m256 clipped = _mm256_blendv_ps(rc, high, _mm256_cmp_ps(high, rc, _CMP_LT_OQ));
        const __m256 along = _mm256_blendv_ps(clipped, low, _mm256_cmp_ps(rc, low, _CMP_LT_OQ));
        const __m256 squares = _mm256_add_ps(_mm256_mul_ps(r, r), _mm256_mul_ps(along, along));
        const __m256 outside =
            WideMax(zero, _mm256_sub_ps(squares, _mm256_mul_ps(_mm256_mul_ps(two, along), rc)));
        const __m256 isInside = _mm256_cmp_ps(dot, _mm256_mul_ps(r, sc), _CMP_GE_OQ);
        __m256 cost = _mm256_blendv_ps(outside, inside, isInside);
        // Tangent angle to the cone's centre less the cone's half-angle, as 2 - 2 cos.
        const __m256 tx = _mm256_loadu_ps(t.tx + i), ty = _mm256_loadu_ps(t.ty + i);
        const __m256 cx = _mm256_loadu_ps(b.coneX + i), cy = _mm256_loadu_ps(b.coneY + i);
        const __m256 cc = _mm256_loadu_ps(b.coneCos + i), cs = _mm256_loadu_ps(b.coneSin + i);
        const __m256 tdot = _mm256_add_ps(_mm256_mul_ps(tx, cx), _mm256_mul_ps(ty, cy));
        const __m256 tside = WideAbs(_mm256_sub_ps(_mm256_mul_ps(tx, cy), _mm256_mul_ps(ty, cx)));
        const __m256 cosine = _mm256_add_ps(_mm256_mul_ps(tdot, cc), _mm256_mul_ps(tside, cs));
        const __m256 turn =
            _mm256_mul_ps(wv, WideMax(zero, _mm256_sub_ps(two, _mm256_mul_ps(two, cosine))));
        const __m256 outsideCone = _mm256_cmp_ps(tdot, cc, _CMP_LT_OQ);
        cost = _mm256_add_ps(cost, _mm256_blendv_ps(zero, turn, outsideCone));
        const __m256 scaled = _mm256_mul_ps(cost, safety);
        if (row) _mm256_storeu_ps(row + i, scaled);
        sum = _mm_add_ps(sum, _mm256_castps256_ps128(scaled));
        sum = _mm_add_ps(sum, _mm256_extractf128_ps(scaled, 1));
    }
    alignas(16) float s[4];
    _mm_store_ps(s, sum);
    const float total = (s[0] + s[1]) + (s[2] + s[3]);
    if (rest) rest->total = total;
    return total / n;
}
#endif

// The least warping cost of drawn line a against one direction of a pattern line, per point;
// `rest` (optional) receives the bound of every row and their sum.
float TrackBound(const MatchLine& a, const BoundTrack& b, float w, bool tangents, WarpBound* rest) {
#if defined(PP_WIDE_LANES)
    if constexpr (kMatchPoints % 8 == 0)
        if (HasWideLanes()) return WideTrackBound(a, b, w, tangents, rest);
#endif
    constexpr int n = kMatchPoints;
    static_assert(n % 4 == 0, "rows are bounded four at a time");
    const MatchTrack& t = a.forward;
    float* row = rest ? rest->row : nullptr;
    const FloatLanes zero = SplatLanes(0);
    FloatLanes sum = zero;
    const FloatLanes two = SplatLanes(2), wv = SplatLanes(tangents ? w : 0);
    for (int i = 0; i < n; i += 4) {
        // Squared distance from the drawn point to the pattern points' ring sector.
        const FloatLanes x = LoadLanes(t.x + i), y = LoadLanes(t.y + i),
                         r = LoadLanes(a.radius + i);
        const FloatLanes low = LoadLanes(b.radiusLow + i), high = LoadLanes(b.radiusHigh + i);
        const FloatLanes sx = LoadLanes(b.sectorX + i), sy = LoadLanes(b.sectorY + i);
        const FloatLanes sc = LoadLanes(b.sectorCos + i), ss = LoadLanes(b.sectorSin + i);
        const FloatLanes dot = x * sx + y * sy;  // r cos(angle to middle)
        const FloatLanes dr = MaxLanes(zero, MaxLanes(low - r, r - high));
        const FloatLanes inside = dr * dr;
        // Outside the sector's angle: the nearest point is on its nearer edge, at angle delta
        // from the drawn point.
        const FloatLanes rc = dot * sc + AbsLanes(x * sy - y * sx) * ss;  // r cos(delta)
        const FloatLanes along = rc < low ? low : (high < rc ? high : rc);
        const FloatLanes outside = MaxLanes(zero, r * r + along * along - two * along * rc);
        FloatLanes cost = dot >= r * sc ? inside : outside;
        // Tangent angle to the cone's centre less the cone's half-angle, as 2 - 2 cos.
        const FloatLanes tx = LoadLanes(t.tx + i), ty = LoadLanes(t.ty + i);
        const FloatLanes cx = LoadLanes(b.coneX + i), cy = LoadLanes(b.coneY + i);
        const FloatLanes cc = LoadLanes(b.coneCos + i), cs = LoadLanes(b.coneSin + i);
        const FloatLanes tdot = tx * cx + ty * cy;
        const FloatLanes turn =
            wv * MaxLanes(zero, two - two * (tdot * cc + AbsLanes(tx * cy - ty * cx) * cs));
        cost += tdot < cc ? turn : zero;
        const FloatLanes scaled = cost * kSafety;
        if (row) StoreLanes(row + i, scaled);
        sum += scaled;
    }
    const float total = (sum[0] + sum[1]) + (sum[2] + sum[3]);
    if (rest) rest->total = total;
    return total / n;
}

// `rest` (optional) receives the bounds of both directions.
float LineBound(const MatchLine& a, const BoundLine& b, float w, WarpBound* rest) {
    if (!b.paired) {
        if (rest) rest[0] = rest[1] = WarpBound{};
        return 0;
    }
    return std::min(TrackBound(a, b.forward, w, a.unitTangents, rest),
                    TrackBound(a, b.reverse, w, a.unitTangents, rest ? rest + 1 : nullptr));
}

// The bound of the paired distance: the cheapest pairing of the lines' bounds, each with the
// length term of its pair, which the paired distance adds to the pair's fit as it is.
float PairedBound(const MatchGesture& drawn, const MatchGesture& pattern, const PatternBound& bound,
                  const MatchOptions& options, WarpBound* rest) {
    const size_t k = drawn.lines.size();
    const float w = options.tangentWeight;
    if (k == 1) return LineBound(drawn.lines[0], bound.lines[0], w, rest);
    if (k > kBoundMaxLines) return 0;  // more lines are paired greedily: no bound
    const float lengthScale = pattern.length * pattern.length * options.lineLengthWeight;
    float fits[kBoundMaxLines * kBoundMaxLines];
    for (size_t i = 0; i < k; ++i)
        for (size_t j = 0; j < k; ++j) {
            const float d = drawn.lines[i].share - pattern.lines[j].share;
            fits[i * k + j] = 0.5f * (drawn.lines[i].share + pattern.lines[j].share) *
                              (LineBound(drawn.lines[i], bound.lines[j], w,
                                         rest ? rest + (i * k + j) * 2 : nullptr) +
                               lengthScale * d * d);
        }
    size_t perm[kBoundMaxLines];
    std::iota(perm, perm + k, size_t{0});
    float best = kInf;
    do {
        float sum = 0;
        for (size_t i = 0; i < k; ++i) sum += fits[i * k + perm[i]];
        best = std::min(best, sum);
    } while (std::next_permutation(perm, perm + k));
    return best;
}

// The cloud grid of a pattern on frame `f`: the value of cell c and layer k goes to
// out[(c * kBoundLayers + k) * stride].
void FillCloudGrid(const MatchGesture& pattern, const MatchOptions& options, const CloudFrame& f,
                   float* out, size_t stride) {
    const float x0 = f.x0, y0 = f.y0, cell = f.cell;
    // The tangent part of the cost against each cloud point, for a drawn tangent anywhere in
    // each sector of directions (the last layer: a drawn point without a tangent).
    const float h = options.tangentWeight * 0.5f;
    float turnCost[kCloudPoints][kBoundLayers];
    for (int j = 0; j < kCloudPoints; ++j) {
        float m = std::sqrt(pattern.cu[j] * pattern.cu[j] + pattern.cv[j] * pattern.cv[j]);
        float angle = std::atan2(pattern.cv[j], pattern.cu[j]);
        for (int k = 0; k < kBoundTurnSectors; ++k) {
            float a0 = -Mathf::PI + k * 2 * Mathf::PI / kBoundTurnSectors;
            float a1 = a0 + 2 * Mathf::PI / kBoundTurnSectors;
            float delta = 0;
            if (angle < a0 || angle > a1) {
                auto gap = [](float a, float b) {
                    float d = std::fabs(a - b);
                    return std::min(d, 2 * Mathf::PI - d);
                };
                delta = std::min(gap(angle, a0), gap(angle, a1));
            }
            // |x - p|^2 for a unit x at angle delta from p.
            turnCost[j][k] = h * std::max(0.0f, 1 + m * m - 2 * m * std::cos(delta));
        }
        turnCost[j][kBoundTurnSectors] = h * m * m;
    }
    for (int gy = 0; gy < kBoundGrid; ++gy)
        for (int gx = 0; gx < kBoundGrid; ++gx) {
            float lx = x0 + gx * cell, ly = y0 + gy * cell;
            float best[kBoundLayers];
            std::fill(best, best + kBoundLayers, kInf);
            for (int j = 0; j < kCloudPoints; ++j) {
                float dx = std::max({0.0f, lx - pattern.cx[j], pattern.cx[j] - lx - cell});
                float dy = std::max({0.0f, ly - pattern.cy[j], pattern.cy[j] - ly - cell});
                for (int k = 0; k < kBoundLayers; ++k)
                    best[k] = std::min(best[k], dx * dx + dy * dy + turnCost[j][k]);
            }
            const size_t at = static_cast<size_t>(gy * kBoundGrid + gx) * kBoundLayers;
            for (int k = 0; k < kBoundLayers; ++k) out[(at + k) * stride] = best[k];
        }
}

// The cloud bound from the sum of what the drawn cloud's points read from the pattern's grid.
float CloudBoundFrom(float sum, const MatchGesture& drawn, const MatchGesture& pattern,
                     const MatchOptions& options) {
    // Half the mean cost of the drawn cloud's points against their nearest points of the
    // pattern's cloud.
    const float cloud = 0.5f * sum / kCloudPoints * options.cloudFactor;
    const float dc = drawn.cornerShare - pattern.cornerShare;
    const float corners = options.cornerWeight * dc * dc * pattern.turnedShare;
    const float mix =
        drawn.lines.size() == pattern.lines.size() ? options.cloudMix : 1 + options.cloudMix;
    return std::max(0.0f,
                    kSafety * (cloud * mix + corners) / DistanceTolerance(drawn, pattern) - kSlack);
}

}  // namespace

CloudFrame FrameOf(std::span<const MatchGesture> patterns) {
    float x0 = kInf, y0 = kInf, x1 = -kInf, y1 = -kInf;
    for (const MatchGesture& g : patterns) {
        if (!g.valid) continue;
        for (int j = 0; j < kCloudPoints; ++j) {
            x0 = std::min(x0, g.cx[j]), x1 = std::max(x1, g.cx[j]);
            y0 = std::min(y0, g.cy[j]), y1 = std::max(y1, g.cy[j]);
        }
    }
    if (!(x0 <= x1)) return {};
    CloudFrame f;
    f.cell = std::max({x1 - x0, y1 - y0, 1e-3f}) * 1.02f / kBoundGrid;
    f.x0 = 0.5f * (x0 + x1) - 0.5f * f.cell * kBoundGrid;
    f.y0 = 0.5f * (y0 + y1) - 0.5f * f.cell * kBoundGrid;
    return f;
}

CloudCells LocateCloud(const MatchGesture& drawn, const CloudFrame& frame) {
    CloudCells c;
    c.frame = frame;
    // A drawing that is no shape has no cloud to place (its points are not numbers); the
    // bounds of such a drawing are infinite whatever its cells.
    if (!drawn.valid) return c;
    const float span = frame.cell * kBoundGrid, inv = 1 / frame.cell;
    for (int i = 0; i < kCloudPoints; ++i) {
        float x = std::clamp(drawn.cx[i] - frame.x0, 0.0f, span);
        float y = std::clamp(drawn.cy[i] - frame.y0, 0.0f, span);
        // Outside the grid the way to the grid adds to the way within it (the grid is convex).
        float ex = drawn.cx[i] - frame.x0 - x, ey = drawn.cy[i] - frame.y0 - y;
        int gx = std::min(kBoundGrid - 1, static_cast<int>(x * inv));
        int gy = std::min(kBoundGrid - 1, static_cast<int>(y * inv));
        c.at[i] = (gy * kBoundGrid + gx) * kBoundLayers + drawn.cbin[i];
        c.outside += ex * ex + ey * ey;
    }
    return c;
}

PatternBound PrepareBound(const MatchGesture& pattern, const MatchOptions& options,
                          const CloudFrame* frame, bool cloudGrid) {
    PatternBound b;
    if (!pattern.valid) return b;
    const float maxRad = options.maxRotationDeg * Mathf::Deg2Rad;
    b.lines.resize(pattern.lines.size());
    for (size_t l = 0; l < pattern.lines.size(); ++l) {
        const MatchLine& line = pattern.lines[l];
        b.lines[l].paired = !line.closed;
        if (line.closed) continue;
        PrepareTrack(line.forward, maxRad, options.warpBand, b.lines[l].forward);
        PrepareTrack(line.reverse, maxRad, options.warpBand, b.lines[l].reverse);
    }
    b.frame = frame ? *frame : FrameOf(std::span(&pattern, 1));
    if (cloudGrid) {
        b.grid.resize(kBoundGrid * kBoundGrid * kBoundLayers);
        FillCloudGrid(pattern, options, b.frame, b.grid.data(), 1);
    }
    b.valid = true;
    return b;
}

float CloudLowerBound(const MatchGesture& drawn, const MatchGesture& pattern,
                      const PatternBound& bound, const MatchOptions& options) {
    if (!drawn.valid || !bound.valid) return kInf;
    return CloudLowerBound(drawn, LocateCloud(drawn, bound.frame), pattern, bound, options);
}

float CloudLowerBound(const MatchGesture& drawn, const CloudCells& cells,
                      const MatchGesture& pattern, const PatternBound& bound,
                      const MatchOptions& options) {
    if (!drawn.valid || !pattern.valid || !bound.valid) return kInf;
    if (bound.grid.empty()) return CloudBoundFrom(0, drawn, pattern, options);
    if (!(cells.frame == bound.frame)) return CloudLowerBound(drawn, pattern, bound, options);
    float sum = cells.outside;
    for (int i = 0; i < kCloudPoints; ++i) sum += bound.grid[cells.at[i]];
    return CloudBoundFrom(sum, drawn, pattern, options);
}

CloudBoundTable PrepareCloudTable(std::span<const MatchGesture> patterns, const CloudFrame& frame,
                                  const MatchOptions& options) {
    CloudBoundTable t;
    t.frame = frame;
    t.count = patterns.size();
    t.stride = (t.count + kFloatLanes - 1) / kFloatLanes * kFloatLanes;
    t.grid.assign(static_cast<size_t>(kBoundGrid * kBoundGrid * kBoundLayers) * t.stride, 0.0f);
    t.cornerShare.assign(t.stride, 0), t.turnedShare.assign(t.stride, 0);
    t.turnTolerance.assign(t.stride, 1), t.lineTolerance.assign(t.stride, 1);
    t.lineCount.assign(t.stride, 0), t.valid.assign(t.stride, 0);
    for (size_t p = 0; p < t.count; ++p) {
        const MatchGesture& g = patterns[p];
        if (!g.valid) continue;
        FillCloudGrid(g, options, frame, &t.grid[p], t.stride);
        t.cornerShare[p] = g.cornerShare, t.turnedShare[p] = g.turnedShare;
        t.turnTolerance[p] = g.turnTolerance, t.lineTolerance[p] = g.lineTolerance;
        t.lineCount[p] = static_cast<float>(g.lines.size()), t.valid[p] = 1;
    }
    return t;
}

void CloudLowerBounds(const MatchGesture& drawn, const CloudCells& cells,
                      const CloudBoundTable& table, float* out, const MatchOptions& options) {
    const size_t n = table.count;
    if (!drawn.valid) {
        std::fill(out, out + n, kInf);
        return;
    }
    if (!(cells.frame == table.frame)) {
        CloudLowerBounds(drawn, LocateCloud(drawn, table.frame), table, out, options);
        return;
    }
    // CloudBoundFrom and DistanceTolerance for four patterns at once, with the same operations
    // lane by lane.
    const FloatLanes zero = SplatLanes(0), one = SplatLanes(1);
    const FloatLanes drawnLines = SplatLanes(static_cast<float>(drawn.lines.size()));
    const FloatLanes sameMix = SplatLanes(options.cloudMix),
                     otherMix = SplatLanes(1 + options.cloudMix);
    auto finish = [&](size_t p, FloatLanes sum) {
        const FloatLanes cloud =
            SplatLanes(0.5f) * sum / SplatLanes(kCloudPoints) * SplatLanes(options.cloudFactor);
        const FloatLanes dc = SplatLanes(drawn.cornerShare) - LoadLanes(&table.cornerShare[p]);
        const FloatLanes corners =
            SplatLanes(options.cornerWeight) * dc * dc * LoadLanes(&table.turnedShare[p]);
        const FloatLanes mix = LoadLanes(&table.lineCount[p]) == drawnLines ? sameMix : otherMix;
        const FloatLanes turn = LoadLanes(&table.turnTolerance[p]);
        const FloatLanes limited =
            turn > one ? MaxLanes(one, MinLanes(turn, SplatLanes(drawn.turnTolerance))) : turn;
        const FloatLanes tolerance = limited * LoadLanes(&table.lineTolerance[p]);
        const FloatLanes bound = MaxLanes(
            zero, SplatLanes(kSafety) * (cloud * mix + corners) / tolerance - SplatLanes(kSlack));
        for (size_t l = 0; l < kFloatLanes && p + l < n; ++l)
            out[p + l] = table.valid[p + l] ? bound[l] : kInf;
    };
    // The sums of every pattern, each added up in the same order as for one pattern alone;
    // sixteen patterns at a time, so that four sums are added up side by side.
    const float* grid = table.grid.data();
    const size_t stride = table.stride;
    const FloatLanes outside = SplatLanes(cells.outside);
    size_t p = 0;
    for (; p + 4 * kFloatLanes <= n; p += 4 * kFloatLanes) {
        FloatLanes s0 = outside, s1 = outside, s2 = outside, s3 = outside;
        for (int i = 0; i < kCloudPoints; ++i) {
            const float* row = grid + static_cast<size_t>(cells.at[i]) * stride + p;
            s0 += LoadLanes(row), s1 += LoadLanes(row + kFloatLanes);
            s2 += LoadLanes(row + 2 * kFloatLanes), s3 += LoadLanes(row + 3 * kFloatLanes);
        }
        finish(p, s0), finish(p + kFloatLanes, s1);
        finish(p + 2 * kFloatLanes, s2), finish(p + 3 * kFloatLanes, s3);
    }
    for (; p < n; p += kFloatLanes) {
        FloatLanes sum = outside;
        for (int i = 0; i < kCloudPoints; ++i)
            sum += LoadLanes(grid + static_cast<size_t>(cells.at[i]) * stride + p);
        finish(p, sum);
    }
}

void CloudRowBounds(const CloudCells& cells, const CloudBoundTable& table, size_t pattern,
                    float* out) {
    for (int i = 0; i < kCloudPoints; ++i)
        out[i] = table.grid[static_cast<size_t>(cells.at[i]) * table.stride + pattern];
}

float PairedLowerBound(const MatchGesture& drawn, const MatchGesture& pattern,
                       const PatternBound& bound, float cloudBound, const MatchOptions& options,
                       WarpBound* rest) {
    if (!(cloudBound < kInf) || drawn.lines.size() != pattern.lines.size()) return cloudBound;
    const float paired = PairedBound(drawn, pattern, bound, options, rest);
    return cloudBound +
           std::max(0.0f, kSafety * paired / DistanceTolerance(drawn, pattern) - kSlack);
}

float DistanceLowerBound(const MatchGesture& drawn, const MatchGesture& pattern,
                         const PatternBound& bound, const MatchOptions& options) {
    return PairedLowerBound(drawn, pattern, bound, CloudLowerBound(drawn, pattern, bound, options),
                            options, nullptr);
}

}  // namespace pp
