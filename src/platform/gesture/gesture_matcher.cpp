#include "platform/gesture/gesture_matcher.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "platform/gesture/arc_tangent_lanes.h"
#include "platform/gesture/float_lanes.h"
#include "platform/gesture/gesture_warp.h"
#include "platform/gesture/wide_lanes.h"

namespace pp {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Every line weighs at least this share of the total length, so that a dot (the point of an
// exclamation mark) still has to be in the right place.
constexpr float kMinShare = 0.05f;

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
StrokeView WalkedView(const std::vector<Vector2>& in, bool closed, float xScale) {
    bool moves = false;
    for (size_t i = 1; i < in.size() && !moves; ++i) moves = (in[i] - in[i - 1]).sqrMagnitude() > 0;
    return {in, closed && moves, xScale};
}

// Resamples a polyline (`segments` its segment lengths, `length` their sum) to `n` points
// evenly spaced along its length. A closed line is walked round its loop and its n points
// split the loop into n equal parts. Repeated points are segments of no length, which the walk
// steps over.
void Resample(const StrokeView& pts, const float* segments, float length, int n, Vector2* out) {
    if (pts.in.empty()) {
        std::fill(out, out + n, Vector2{});
        return;
    }
    if (pts.size() < 2 || length <= 0 || n == 1) {
        std::fill(out, out + n, pts[0]);
        return;
    }
    float step = pts.closed ? length / n : length / (n - 1);
    size_t seg = 1;
    float segStart = 0;  // path length at pts[seg - 1]
    float segLen = segments[0];
    for (int k = 0; k < n; ++k) {
        float target = step * k;
        while (seg + 1 < pts.size() && segStart + segLen < target) {
            segStart += segLen;
            segLen = segments[seg];
            ++seg;
        }
        float t = segLen > 0 ? Mathf::Clamp01((target - segStart) / segLen) : 0;
        out[k] = Vector2::Lerp(pts[seg - 1], pts[seg], t);
    }
    if (!pts.closed) out[n - 1] = pts[pts.size() - 1];
}

float PathLength(const std::vector<Vector2>& in, bool closed, float xScale) {
    const StrokeView pts{in, closed && in.size() > 2, xScale};
    float length = 0;
    for (size_t i = 1; i < pts.size(); ++i) length += Vector2::Distance(pts[i - 1], pts[i]);
    return length;
}

// Unit tangents of resampled points: central differences, one-sided at the ends of an open
// line, wrapping round a closed one.
void Tangents(const Vector2* p, int n, bool closed, Vector2* t) {
    for (int i = 0; i < n; ++i) {
        int a = i - 1, b = i + 1;
        if (closed) {
            a = (a + n) % n;
            b %= n;
        } else {
            a = std::max(a, 0);
            b = std::min(b, n - 1);
        }
        t[i] = (p[b] - p[a]).normalized();
    }
}

// The turning at every resampled point, in radians, measured between chords two points long
// so that the jitter of a hand-drawn line counts less than its real corners and curves (0
// where the chords have no length). Near the ends of an open line the chords are shorter; with
// `endsOnly` only the points within two of an end are measured. The angles are taken four at a
// time (AbsArcTangentLanes, the same values as std::atan2).
constexpr int kTurnSpan = 2;
void TurnAngles(const Vector2* p, int n, bool closed, float* turn, bool endsOnly = false) {
    constexpr int kRoom = (kMatchPoints + kFloatLanes - 1) / kFloatLanes * kFloatLanes;
    alignas(16) float crosses[kRoom], dots[kRoom], angles[kRoom];
    int at[kRoom];  // the point each angle is of
    int count = 0;
    for (int i = 0; i < n && count < kRoom; ++i) {
        if (endsOnly && i == kTurnSpan && n - kTurnSpan > i) i = n - kTurnSpan;
        int a = i - kTurnSpan, b = i + kTurnSpan;
        if (closed) {
            a = (a + n) % n;
            b %= n;
        } else {
            a = std::max(a, 0);
            b = std::min(b, n - 1);
        }
        Vector2 in = p[i] - p[a], out = p[b] - p[i];
        crosses[count] = in.x * out.y - in.y * out.x;
        dots[count] = in.x * out.x + in.y * out.y;
        at[count++] = i;
    }
    const int padded = (count + kFloatLanes - 1) / kFloatLanes * kFloatLanes;
    std::fill(crosses + count, crosses + padded, 0.0f);
    std::fill(dots + count, dots + padded, 0.0f);
    const FloatLanes zero = SplatLanes(0);
    for (int j = 0; j < padded; j += kFloatLanes) {
        const FloatLanes cross = LoadLanes(crosses + j), dot = LoadLanes(dots + j);
        const FloatLanes angle = AbsArcTangentLanes(cross, dot);
        StoreLanes(angles + j, ((cross == zero) & (dot == zero)) ? zero : angle);
    }
    for (int j = 0; j < count; ++j) turn[at[j]] = angles[j];
}

// Total absolute turning of the turn angles; `sharp` receives the part of it in turns sharper
// than `sharpRad` at one point.
float TotalTurning(const float* turn, int n, float sharpRad, float* sharp) {
    float total = 0, sharpTotal = 0;
    for (int i = 0; i < n; ++i) {
        total += turn[i];
        if (turn[i] > sharpRad) sharpTotal += turn[i];
    }
    *sharp = sharpTotal / kTurnSpan;
    return total / kTurnSpan;
}

// The sector of kCloudTurnSectors equal sectors from -pi that the direction (u, v) lies in, or
// kCloudTurnSectors for a zero vector.
unsigned char TurnSector(float u, float v) {
    static_assert(kCloudTurnSectors == 8, "the sectors are told apart by comparisons");
    if (u * u + v * v < 0.25f) return kCloudTurnSectors;
    // A direction on the border of two sectors may go to either.
    if (v >= 0) return u >= v ? 4 : u >= 0 ? 5 : -u <= v ? 6 : 7;
    return u >= -v ? 3 : u >= 0 ? 2 : -u <= -v ? 1 : 0;
}

struct PairFit {
    float distance = kInf;
};

// Sums of a.R.b over n points, position and weighted tangent: `dot` for the part that turns
// with cos and `cross` for the part that turns with sin of the rotation applied to b.
void Correlate(const MatchTrack& a, const float* bx, const float* by, const float* btx,
               const float* bty, float w, float& dot, float& cross) {
    float d = 0, c = 0, dt = 0, ct = 0;
    for (int i = 0; i < kMatchPoints; ++i) {
        d += a.x[i] * bx[i] + a.y[i] * by[i];
        c += bx[i] * a.y[i] - by[i] * a.x[i];
        dt += a.tx[i] * btx[i] + a.ty[i] * bty[i];
        ct += btx[i] * a.ty[i] - bty[i] * a.tx[i];
    }
    dot = d + w * dt;
    cross = c + w * ct;
}

// The best match of pattern line b to drawn line a: both directions, and for a closed pattern
// line every start point of its loop. A rigid fit (with the best rotation within the limit)
// picks the start point and the rotation of each direction; warping then lets the drawn line
// run ahead or lag behind the pattern a little.
PairFit FitPair(const MatchLine& a, const MatchLine& b, float w, float maxRad, int band,
                float cutoff, const WarpBound* bounds) {
    constexpr int n = kMatchPoints;
    const float sq = a.sumSq + b.sumSq;
    // The rotation limit is the same from one pair to the next; its functions are kept.
    thread_local float limitRad = 0, cosMax = 1, sinMax = 0, tanMax = 0;
    if (maxRad != limitRad) {
        limitRad = maxRad;
        cosMax = std::cos(maxRad), sinMax = std::sin(maxRad), tanMax = std::tan(maxRad);
    }
    const MatchTrack* tracks[2] = {&b.forward, &b.reverse};
    float bestRigid[2] = {kInf, kInf}, bestAngle[2] = {0, 0};
    int bestOffset[2] = {0, 0};
    // Rigid fit from one start point of b in one direction; the best rotation within the limit
    // is found without trigonometry unless it has to be clamped.
    auto tryOffset = [&](int d, int o) {
        const MatchTrack& t = *tracks[d];
        float dot, cross;
        Correlate(a.forward, t.x + o, t.y + o, t.tx + o, t.ty + o, w, dot, cross);
        bool inside = dot > 0 && std::fabs(cross) <= tanMax * dot;
        float rigid = inside ? sq - 2 * std::sqrt(dot * dot + cross * cross)
                             : sq - 2 * (cosMax * dot + sinMax * std::fabs(cross));
        if (rigid < bestRigid[d]) {
            bestRigid[d] = rigid, bestOffset[d] = o;
            bestAngle[d] = inside ? std::atan2(cross, dot) : (cross < 0 ? -maxRad : maxRad);
        }
    };
    // A direction whose bound alone passes the cutoff is not fitted at all.
    auto hopeless = [&](int d) { return bounds && bounds[d].total > cutoff * n; };
    for (int d = 0; d < 2; ++d) {
        if (hopeless(d)) continue;
        if (!b.closed) {
            tryOffset(d, 0);
            continue;
        }
        // Every fourth start point, then the neighbours of the best one.
        constexpr int coarse = 4;
        for (int o = 0; o < n; o += coarse) tryOffset(d, o);
        int centre = bestOffset[d];
        for (int k = 1; k < coarse; ++k) {
            tryOffset(d, (centre + k) % n);
            tryOffset(d, (centre - k + n) % n);
        }
    }

    PairFit best;  // infinite until a warp is within the cutoff
    float bx[n], by[n], btx[n], bty[n];
    // The direction that fits better rigidly first: its result often cuts the other short.
    int first = bestRigid[1] < bestRigid[0] ? 1 : 0;
    for (int d : {first, 1 - first}) {
        if (bounds && bounds[d].total > std::min(cutoff, best.distance) * n) continue;
        const MatchTrack& t = *tracks[d];
        const int o = bestOffset[d];
        float c = std::cos(bestAngle[d]), si = std::sin(bestAngle[d]);
        for (int i = 0; i < n; ++i) {
            bx[i] = c * t.x[i + o] - si * t.y[i + o];
            by[i] = si * t.x[i + o] + c * t.y[i + o];
            btx[i] = c * t.tx[i + o] - si * t.ty[i + o];
            bty[i] = si * t.tx[i + o] + c * t.ty[i + o];
        }
        const MatchTrack& at = a.forward;
        best.distance =
            std::min(best.distance,
                     BandWarp({at.x, at.y, at.tx, at.ty}, {bx, by, btx, bty}, w, band,
                              std::min(cutoff, best.distance), bounds ? bounds[d].row : nullptr));
    }
    return best;
}

#if defined(PP_WIDE_LANES)
// CloudDistance below, eight points of b at a time; the least of a row is the same whichever
// order it is taken in, and the column minima are added in the same order.
PP_WIDE_TARGET float WideCloudDistance(const MatchGesture& a, const MatchGesture& b, float w) {
    constexpr int kWide = 8, kVectors = kCloudPoints / kWide;
    const __m256 h = _mm256_set1_ps(w * 0.5f);
    __m256 bx[kVectors], by[kVectors], bu[kVectors], bv[kVectors], colMin[kVectors];
    for (int v = 0; v < kVectors; ++v) {
        bx[v] = _mm256_loadu_ps(b.cx + v * kWide), by[v] = _mm256_loadu_ps(b.cy + v * kWide);
        bu[v] = _mm256_loadu_ps(b.cu + v * kWide), bv[v] = _mm256_loadu_ps(b.cv + v * kWide);
        colMin[v] = _mm256_set1_ps(kInf);
    }
    float rows = 0;
    for (int i = 0; i < kCloudPoints; ++i) {
        const __m256 x = _mm256_set1_ps(a.cx[i]), y = _mm256_set1_ps(a.cy[i]),
                     u = _mm256_set1_ps(a.cu[i]), v = _mm256_set1_ps(a.cv[i]);
        __m256 rowMin = _mm256_set1_ps(kInf);
        for (int k = 0; k < kVectors; ++k) {
            const __m256 dx = _mm256_sub_ps(x, bx[k]), dy = _mm256_sub_ps(y, by[k]),
                         du = _mm256_sub_ps(u, bu[k]), dv = _mm256_sub_ps(v, bv[k]);
            const __m256 cost = _mm256_add_ps(
                _mm256_add_ps(_mm256_mul_ps(dx, dx), _mm256_mul_ps(dy, dy)),
                _mm256_mul_ps(h, _mm256_add_ps(_mm256_mul_ps(du, du), _mm256_mul_ps(dv, dv))));
            colMin[k] =
                _mm256_blendv_ps(colMin[k], cost, _mm256_cmp_ps(cost, colMin[k], _CMP_LT_OQ));
            rowMin = _mm256_blendv_ps(rowMin, cost, _mm256_cmp_ps(cost, rowMin, _CMP_LT_OQ));
        }
        rows += WideMin(rowMin);
    }
    alignas(32) float cols[kCloudPoints];
    for (int k = 0; k < kVectors; ++k) _mm256_store_ps(cols + k * kWide, colMin[k]);
    float sum = 0;
    for (int j = 0; j < kCloudPoints; ++j) sum += cols[j];
    return 0.5f * (rows + sum) / kCloudPoints;
}
#endif

// The mean distance from each point of one cloud to the nearest point of the other, both ways
// round, averaged. One pass over the pairs gives both: the row minima are the nearest points of
// b for the points of a, the column minima the other way round. The points of b are taken four
// at a time; the sums are added in the same order as one at a time.
float CloudDistance(const MatchGesture& a, const MatchGesture& b, float w) {
    static_assert(kCloudPoints % kFloatLanes == 0, "the cloud fills whole vectors");
#if defined(PP_WIDE_LANES)
    if constexpr (kCloudPoints % 8 == 0)
        if (HasWideLanes()) return WideCloudDistance(a, b, w);
#endif
    constexpr int kVectors = kCloudPoints / kFloatLanes;
    // Undirected tangents have twice the spread of directed ones; halve their weight.
    const FloatLanes h = SplatLanes(w * 0.5f);
    FloatLanes bx[kVectors], by[kVectors], bu[kVectors], bv[kVectors], colMin[kVectors];
    for (int v = 0; v < kVectors; ++v) {
        bx[v] = LoadLanes(b.cx + v * kFloatLanes), by[v] = LoadLanes(b.cy + v * kFloatLanes);
        bu[v] = LoadLanes(b.cu + v * kFloatLanes), bv[v] = LoadLanes(b.cv + v * kFloatLanes);
        colMin[v] = SplatLanes(kInf);
    }
    float rows = 0;
    for (int i = 0; i < kCloudPoints; ++i) {
        const FloatLanes x = SplatLanes(a.cx[i]), y = SplatLanes(a.cy[i]), u = SplatLanes(a.cu[i]),
                         v = SplatLanes(a.cv[i]);
        FloatLanes rowMin = SplatLanes(kInf);
        for (int k = 0; k < kVectors; ++k) {
            FloatLanes dx = x - bx[k], dy = y - by[k], du = u - bu[k], dv = v - bv[k];
            FloatLanes cost = dx * dx + dy * dy + h * (du * du + dv * dv);
            colMin[k] = cost < colMin[k] ? cost : colMin[k];
            rowMin = MinLanes(rowMin, cost);
        }
        rows += std::min({rowMin[0], rowMin[1], rowMin[2], rowMin[3]});
    }
    float cols = 0;
    for (int k = 0; k < kVectors; ++k)
        for (int l = 0; l < kFloatLanes; ++l) cols += colMin[k][l];
    return 0.5f * (rows + cols) / kCloudPoints;
}

}  // namespace

namespace {

// What preparing a gesture works in, kept from one gesture to the next so that preparing
// allocates nothing once it has seen as many lines.
struct PrepareScratch {
    std::vector<const SampledLine*> kept;  // the lines that have points
    std::vector<int> counts;
    std::vector<SampledLine> sampled;  // for PrepareGesture
};

PrepareScratch& Scratch() {
    thread_local PrepareScratch scratch;
    return scratch;
}

// The rest of a gesture from its lines' normalised points (in the first run of their forward
// tracks): tangents, turning and corners, tracks, and what the distance needs of them.
void MeasureLines(MatchGesture& g, const MatchOptions& options) {
    const float w = options.tangentWeight;
    const float sharpRad = options.cornerAngleDeg * Mathf::Deg2Rad;
    constexpr int n = kMatchPoints;
    Vector2 p[n], t[n];
    float turning = 0, sharpTurning = 0;
    float gestureLength = 0;  // g.length, added up out of memory
    for (MatchLine& l : g.lines) {
        for (int j = 0; j < n; ++j) p[j] = {l.forward.x[j], l.forward.y[j]};
        Tangents(p, n, l.closed, t);
        float turn[n], sharp = 0;
        TurnAngles(p, n, l.closed, turn);
        turning += l.share * TotalTurning(turn, n, sharpRad, &sharp);
        // Corners are counted round a loop when a drawn line ends where it began: the turns
        // near its ends are measured again, round the loop.
        float length = 0;
        for (int j = 1; j < n; ++j) {
            const float d = Vector2::Distance(p[j - 1], p[j]);
            length += d;
            gestureLength += d;
        }
        if (!l.closed && Vector2::Distance(p[0], p[n - 1]) < options.loopGap * length) {
            TurnAngles(p, n, true, turn, true);
            TotalTurning(turn, n, sharpRad, &sharp);
        }
        sharpTurning += l.share * sharp;
        if (l.closed) gestureLength += Vector2::Distance(p[n - 1], p[0]);
        // Only a closed line is read from other start points, so only its tracks are written
        // out twice.
        const int runs = l.closed ? 2 : 1;
        for (int j = 0; j < runs * n; ++j) {
            int f = j % n, r = n - 1 - f;
            l.forward.x[j] = p[f].x;
            l.forward.y[j] = p[f].y;
            l.forward.tx[j] = t[f].x;
            l.forward.ty[j] = t[f].y;
            l.reverse.x[j] = p[r].x;
            l.reverse.y[j] = p[r].y;
            l.reverse.tx[j] = -t[r].x;
            l.reverse.ty[j] = -t[r].y;
        }
        l.sumSq = 0;
        l.unitTangents = true;
        for (int j = 0; j < n; ++j) {
            l.sumSq += p[j].sqrMagnitude() + w * t[j].sqrMagnitude();
            l.radius[j] = p[j].magnitude();
            l.unitTangents = l.unitTangents && std::fabs(t[j].sqrMagnitude() - 1) < 1e-3f;
        }
    }
    g.length = gestureLength;
    const float cap = std::max(1.0f, options.maxComplexityFactor);
    g.turnTolerance =
        std::clamp(std::pow(std::max(turning, 1e-6f) / (2 * Mathf::PI), options.complexityExponent),
                   1 / cap, cap);
    const float base = std::max(1e-3f, options.cornerBaseTurns) * 2 * Mathf::PI;
    g.cornerShare = sharpTurning / std::max(turning, base);
    g.turnedShare = std::min(1.0f, turning / base);
}

}  // namespace

void SampleLine(const std::vector<Vector2>& in, bool closed, float xScale, SampledLine& s) {
    s.points = &in;
    s.xScale = xScale;
    s.closed = closed && in.size() > 2;
    s.walked = s.length = 0;
    s.segments.clear();
    // A point that is not a number makes no shape (and would poison every distance).
    s.finite = true;
    for (Vector2 q : in) s.finite = s.finite && std::isfinite(q.x) && std::isfinite(q.y);
    if (in.empty() || !s.finite) return;
    // The line is walked twice (for its points and for the cloud); its segments are measured
    // once.
    const StrokeView view = WalkedView(in, s.closed, xScale);
    s.segments.resize(view.size() - 1);
    float length = 0;
    for (size_t j = 1; j < view.size(); ++j)
        length += s.segments[j - 1] = Vector2::Distance(view[j - 1], view[j]);
    s.walked = length;
    // The length the line weighs by is walked the same way unless it is a closed line without
    // a place to go.
    s.length = view.closed == s.closed ? length : PathLength(in, s.closed, xScale);
    Resample(view, s.segments.data(), length, kMatchPoints, s.resampled);
}

void PrepareSampled(std::span<const SampledLine> lines, const MatchOptions& options,
                    MatchGesture& g) {
    g.valid = false;
    g.lines.clear();
    for (const SampledLine& s : lines)
        if (!s.finite) return;
    PrepareScratch& scratch = Scratch();
    std::vector<const SampledLine*>& kept = scratch.kept;
    kept.clear();
    for (const SampledLine& s : lines)
        if (!s.points->empty()) kept.push_back(&s);
    if (kept.empty()) return;

    const int k = static_cast<int>(kept.size());
    float total = 0;
    for (const SampledLine* s : kept) total += s->length;
    if (total <= 0) return;

    g.lines.resize(k);
    Vector2 centre;
    for (int i = 0; i < k; ++i) {
        MatchLine& l = g.lines[i];
        l.closed = kept[i]->closed;
        l.share = (kept[i]->length + kMinShare * total) / (total * (1 + kMinShare * k));
        const Vector2* p = kept[i]->resampled;
        Vector2 mean;
        for (int j = 0; j < kMatchPoints; ++j) mean += p[j];
        centre += mean * (l.share / kMatchPoints);
    }
    float vx = 0, vy = 0;  // spread along x and y
    for (int i = 0; i < k; ++i) {
        const Vector2* p = kept[i]->resampled;
        float sx = 0, sy = 0;
        for (int j = 0; j < kMatchPoints; ++j) {
            Vector2 d = p[j] - centre;
            sx += d.x * d.x, sy += d.y * d.y;
        }
        vx += sx * g.lines[i].share / kMatchPoints;
        vy += sy * g.lines[i].share / kMatchPoints;
    }
    if (vx + vy <= 1e-12f) {
        g.lines.clear();
        return;
    }
    // Stretch the narrower axis by the 16th root of the aspect ratio, within the boost (a
    // straight line stays a line: the cap keeps its jitter small).
    float kx = 1, ky = 1;
    {
        // A perfectly straight horizontal or vertical line gets the full boost, as a nearly
        // straight one does.
        float boost = std::max(1.0f, options.minorAxisBoost);
        kx = vx <= 0   ? boost
             : vy <= 0 ? 1 / boost
                       : std::clamp(std::pow(vy / vx, 1 / 16.0f), 1 / boost, boost);
        ky = 1 / kx;
    }
    const float radius = std::sqrt(kx * kx * vx + ky * ky * vy);
    auto normalise = [&](Vector2 q) {
        q = q - centre;
        return Vector2{q.x * kx / radius, q.y * ky / radius};
    };
    // The normalised points wait in the first run of the forward track for MeasureLines.
    for (int i = 0; i < k; ++i) {
        MatchTrack& f = g.lines[i].forward;
        for (int j = 0; j < kMatchPoints; ++j) {
            const Vector2 q = normalise(kept[i]->resampled[j]);
            f.x[j] = q.x, f.y[j] = q.y;
        }
    }

    // The cloud: kCloudPoints points shared out between the lines by their weight.
    std::vector<int>& counts = scratch.counts;
    counts.resize(k);
    int assigned = 0;
    for (int i = 0; i < k; ++i)
        assigned += counts[i] =
            std::max(1, static_cast<int>(std::lround(g.lines[i].share * kCloudPoints)));
    while (assigned != kCloudPoints) {
        int i = static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
        if (assigned > kCloudPoints) {
            if (counts[i] <= 1) break;
            --counts[i], --assigned;
        } else {
            ++counts[i], ++assigned;
        }
    }
    int c = 0;
    Vector2 cp[kCloudPoints], ct[kCloudPoints];
    for (int i = 0; i < k && c < kCloudPoints; ++i) {
        const SampledLine& s = *kept[i];
        int m = std::min(counts[i], kCloudPoints - c);
        Resample(WalkedView(*s.points, s.closed, s.xScale), s.segments.data(), s.walked, m, cp);
        for (int j = 0; j < m; ++j) cp[j] = normalise(cp[j]);
        if (m > 1)
            Tangents(cp, m, s.closed, ct);
        else
            ct[0] = {};
        for (int j = 0; j < m; ++j, ++c) {
            g.cx[c] = cp[j].x;
            g.cy[c] = cp[j].y;
            g.cu[c] = ct[j].x * ct[j].x - ct[j].y * ct[j].y;
            g.cv[c] = 2 * ct[j].x * ct[j].y;
            g.cbin[c] = TurnSector(g.cu[c], g.cv[c]);
        }
    }
    for (; c < kCloudPoints; ++c) {  // only when more lines than cloud points
        g.cx[c] = g.cx[c - 1], g.cy[c] = g.cy[c - 1], g.cu[c] = g.cu[c - 1], g.cv[c] = g.cv[c - 1];
        g.cbin[c] = g.cbin[c - 1];
    }
    g.lineTolerance = 1 + options.extraLineTolerance * std::min(k - 1, 3);
    MeasureLines(g, options);
    g.valid = true;
}

void PrepareGesture(std::span<const std::vector<Vector2>> lines, const std::vector<bool>& closed,
                    const MatchOptions& options, float xScale, MatchGesture& g) {
    std::vector<SampledLine>& sampled = Scratch().sampled;
    if (sampled.size() < lines.size()) sampled.resize(lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        SampleLine(lines[i], i < closed.size() && closed[i], xScale, sampled[i]);
    PrepareSampled(std::span(sampled).first(lines.size()), options, g);
}

MatchGesture PrepareGesture(const std::vector<std::vector<Vector2>>& lines,
                            const std::vector<bool>& closed, const MatchOptions& options) {
    MatchGesture g;
    PrepareGesture(lines, closed, options, 1, g);
    return g;
}

MatchGesture PreparePattern(const GesturePattern& pattern, const MatchOptions& options) {
    std::vector<std::vector<Vector2>> lines;
    std::vector<bool> closed;
    for (const GestureLine& l : pattern.lines) {
        lines.push_back(l.points);
        closed.push_back(l.closed);
    }
    return PrepareGesture(lines, closed, options);
}

namespace {

// The paired distance of two gestures with the same number of lines.
float PairedDistance(const MatchGesture& drawn, const MatchGesture& pattern,
                     const MatchOptions& options, float cutoff, const WarpBound* bounds) {
    const float w = options.tangentWeight;
    const float maxRad = options.maxRotationDeg * Mathf::Deg2Rad;
    const int band = options.warpBand;
    const size_t k = drawn.lines.size();
    if (k == 1)
        return FitPair(drawn.lines[0], pattern.lines[0], w, maxRad, band, cutoff, bounds).distance;

    auto weight = [&](size_t i, size_t j) {
        return 0.5f * (drawn.lines[i].share + pattern.lines[j].share);
    };
    // The length term of a pair: the difference of the lines' shares of the length, measured
    // in the pattern's normalised frame.
    const float lengthScale = pattern.length * pattern.length * options.lineLengthWeight;
    auto lengthCost = [&](size_t i, size_t j) {
        float d = drawn.lines[i].share - pattern.lines[j].share;
        return lengthScale * d * d;
    };
    // The greedy pairing of many lines needs every fit exact.
    constexpr size_t kExhaustive = 6;
    if (k <= kExhaustive) {
        // Every permutation for the few lines a drawing has, each pair's fit computed when a
        // pairing first needs it. A pairing's terms are added in line order and it is given up
        // once they pass the best pairing so far (or the cutoff), so a fit only has to be
        // exact below the room left for it; a fit that a later pairing needs with more room is
        // computed again.
        float fits[kExhaustive * kExhaustive], tried[kExhaustive * kExhaustive];
        std::fill(tried, tried + k * k, -1.0f);  // the cutoff each fit was computed with
        auto fit = [&](size_t i, size_t j, float room) {
            const size_t at = i * k + j;
            // Below its cutoff a fit is exact; at or above it, it only says the fit is no less.
            if (tried[at] >= 0 && (fits[at] < tried[at] || tried[at] >= room)) return fits[at];
            tried[at] = room;
            return fits[at] = FitPair(drawn.lines[i], pattern.lines[j], w, maxRad, band, room,
                                      bounds ? bounds + at * 2 : nullptr)
                                  .distance;
        };
        size_t perm[kExhaustive];
        std::iota(perm, perm + k, size_t{0});
        float best = kInf;
        do {
            float sum = 0;
            size_t i = 0;
            for (; i < k; ++i) {
                const float limit = std::min(best, cutoff), wij = weight(i, perm[i]);
                const float lc = lengthCost(i, perm[i]);
                if (!(sum + wij * lc < limit)) break;
                float f = fit(i, perm[i], (limit - sum) / wij - lc);
                if (f == kInf) break;
                sum += wij * (f + lc);
            }
            if (i == k) best = std::min(best, sum);
        } while (std::next_permutation(perm, perm + k));
        return best < cutoff ? best : kInf;
    }
    std::vector<float> fits(k * k);
    for (size_t i = 0; i < k; ++i)
        for (size_t j = 0; j < k; ++j)
            fits[i * k + j] =
                FitPair(drawn.lines[i], pattern.lines[j], w, maxRad, band, kInf, nullptr).distance +
                lengthCost(i, j);
    auto cost = [&](const size_t* perm) {
        float mean = 0;
        for (size_t i = 0; i < k; ++i) mean += weight(i, perm[i]) * fits[i * k + perm[i]];
        return mean;
    };
    std::vector<size_t> perm(k);
    std::vector<bool> used(k, false);
    for (size_t i = 0; i < k; ++i) {
        size_t bj = 0;
        float bd = kInf;
        for (size_t j = 0; j < k; ++j)
            if (!used[j] && fits[i * k + j] < bd) bd = fits[i * k + j], bj = j;
        used[bj] = true;
        perm[i] = bj;
    }
    return cost(perm.data());
}

}  // namespace

float GestureDistance(const MatchGesture& drawn, const MatchGesture& pattern,
                      const MatchOptions& options, float cutoff, const WarpBound* bounds) {
    if (!drawn.valid || !pattern.valid) return kInf;
    return GestureDistanceFrom(CloudPart(drawn, pattern, options), drawn, pattern, options, cutoff,
                               bounds);
}

float CloudPart(const MatchGesture& drawn, const MatchGesture& pattern,
                const MatchOptions& options) {
    if (!drawn.valid || !pattern.valid) return kInf;
    // Raw distances: the result is divided by the tolerance.
    float cloud = CloudDistance(drawn, pattern, options.tangentWeight) * options.cloudFactor;
    const float dc = drawn.cornerShare - pattern.cornerShare;
    const float corners = options.cornerWeight * dc * dc * pattern.turnedShare;
    if (drawn.lines.size() != pattern.lines.size()) return cloud * (1 + options.cloudMix) + corners;
    return cloud * options.cloudMix + corners;
}

float GestureDistanceFrom(float part, const MatchGesture& drawn, const MatchGesture& pattern,
                          const MatchOptions& options, float cutoff, const WarpBound* bounds) {
    if (!drawn.valid || !pattern.valid) return kInf;
    const float f = DistanceTolerance(drawn, pattern);
    if (drawn.lines.size() != pattern.lines.size()) return part / f;
    // Given up, the distance is infinite rather than some value near the cutoff, which
    // rounding could bring below it.
    if (part >= cutoff * f) return kInf;
    return (part + PairedDistance(drawn, pattern, options, cutoff * f - part, bounds)) / f;
}

float DistanceTolerance(const MatchGesture& drawn, const MatchGesture& pattern) {
    float turn = pattern.turnTolerance;
    if (turn > 1) turn = std::max(1.0f, std::min(turn, drawn.turnTolerance));
    return turn * pattern.lineTolerance;
}

float ScoreToDistance(float score, const MatchOptions& options) {
    if (score <= 0) return kInf;
    return std::max(0.0f, options.acceptDistance * std::log(score) / std::log(0.7f));
}

float DistanceToScore(float distance, const MatchOptions& options) {
    if (!std::isfinite(distance)) return 0;
    return std::pow(0.7f, distance / options.acceptDistance);
}

}  // namespace pp
