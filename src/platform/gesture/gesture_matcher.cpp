#include "platform/gesture/gesture_matcher.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "platform/gesture/float_lanes.h"
#include "platform/gesture/gesture_warp.h"
#include "platform/gesture/line_measures.h"
#include "platform/gesture/line_sampling.h"
#include "platform/gesture/wide_lanes.h"

namespace pp {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Every line weighs at least this share of the total length, so that a dot (the point of an
// exclamation mark) still has to be in the right place.
constexpr float kMinShare = 0.05f;

// Total absolute turning of the turn angles; `sharp` receives the part of it in turns sharper
// than `sharpRad` at one point.
float TotalTurning(const float* turn, int n, float sharpRad, float* sharp) {
    float total = 0, sharpTotal = 0;
    for (int i = 0; i < n; ++i) {
        total += turn[i];
        // Adding 0 leaves the sum (never -0) as it is, without a branch to mispredict.
        sharpTotal += turn[i] > sharpRad ? turn[i] : 0.0f;
    }
    *sharp = sharpTotal / kTurnSpan;
    return total / kTurnSpan;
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

#if defined(PP_WIDE_LANES)
// Correlate for start points of a closed line's track b (written out twice), eight start points
// to a vector: each lane adds its sums in the same order as Correlate, so every value is the
// same to the last bit.
//
// The start points base, base + 1, ... base + 7 (base at most kMatchPoints - 7): the lanes read
// consecutive points.
PP_WIDE_TARGET void WideCorrelateRun(const MatchTrack& a, const MatchTrack& b, float w, int base,
                                     float* dots, float* crosses) {
    __m256 d = _mm256_setzero_ps(), c = d, dt = d, ct = d;
    for (int i = 0; i < kMatchPoints; ++i) {
        const __m256 ax = _mm256_set1_ps(a.x[i]), ay = _mm256_set1_ps(a.y[i]);
        const __m256 atx = _mm256_set1_ps(a.tx[i]), aty = _mm256_set1_ps(a.ty[i]);
        const int at = i + base;
        const __m256 bx = _mm256_loadu_ps(b.x + at), by = _mm256_loadu_ps(b.y + at);
        const __m256 btx = _mm256_loadu_ps(b.tx + at), bty = _mm256_loadu_ps(b.ty + at);
        d = _mm256_add_ps(d, _mm256_add_ps(_mm256_mul_ps(ax, bx), _mm256_mul_ps(ay, by)));
        c = _mm256_add_ps(c, _mm256_sub_ps(_mm256_mul_ps(bx, ay), _mm256_mul_ps(by, ax)));
        dt = _mm256_add_ps(dt, _mm256_add_ps(_mm256_mul_ps(atx, btx), _mm256_mul_ps(aty, bty)));
        ct = _mm256_add_ps(ct, _mm256_sub_ps(_mm256_mul_ps(btx, aty), _mm256_mul_ps(bty, atx)));
    }
    const __m256 wv = _mm256_set1_ps(w);
    _mm256_storeu_ps(dots + base, _mm256_add_ps(d, _mm256_mul_ps(wv, dt)));
    _mm256_storeu_ps(crosses + base, _mm256_add_ps(c, _mm256_mul_ps(wv, ct)));
}

// Every fourth start point, 0, 4, ...: lane l reads point i + 4 l. The track is first dealt into
// four runs, point r + 4 m into run r at m, so that those points lie side by side: point i of
// start point 4 l is point q + l of run r (i = 4 q + r). The first eight start points take
// eight lanes, the last four four.
constexpr int kCoarseStep = 4;
PP_WIDE_TARGET void WideCorrelateCoarse(const MatchTrack& a, const MatchTrack& b, float w,
                                        float* dots, float* crosses) {
    constexpr int n = kMatchPoints, kRun = 2 * n / kCoarseStep;
    static_assert(n / kCoarseStep == 12, "eight and four start points");
    alignas(32) float runs[4][kCoarseStep][kRun];
    const float* tracks[4] = {b.x, b.y, b.tx, b.ty};
    for (int k = 0; k < 4; ++k)
        for (int m = 0; m < kRun; m += 4) {
            const float* p = tracks[k] + kCoarseStep * m;
            __m128 r0 = _mm_loadu_ps(p), r1 = _mm_loadu_ps(p + 4), r2 = _mm_loadu_ps(p + 8),
                   r3 = _mm_loadu_ps(p + 12);
            _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
            _mm_store_ps(runs[k][0] + m, r0), _mm_store_ps(runs[k][1] + m, r1);
            _mm_store_ps(runs[k][2] + m, r2), _mm_store_ps(runs[k][3] + m, r3);
        }
    __m256 d = _mm256_setzero_ps(), c = d, dt = d, ct = d;
    __m128 d4 = _mm_setzero_ps(), c4 = d4, dt4 = d4, ct4 = d4;
    for (int i = 0; i < n; ++i) {
        const int r = i % kCoarseStep, q = i / kCoarseStep;
        const __m256 ax = _mm256_set1_ps(a.x[i]), ay = _mm256_set1_ps(a.y[i]);
        const __m256 atx = _mm256_set1_ps(a.tx[i]), aty = _mm256_set1_ps(a.ty[i]);
        const float *bx = runs[0][r] + q, *by = runs[1][r] + q, *btx = runs[2][r] + q,
                    *bty = runs[3][r] + q;
        {
            const __m256 x = _mm256_loadu_ps(bx), y = _mm256_loadu_ps(by);
            const __m256 tx = _mm256_loadu_ps(btx), ty = _mm256_loadu_ps(bty);
            d = _mm256_add_ps(d, _mm256_add_ps(_mm256_mul_ps(ax, x), _mm256_mul_ps(ay, y)));
            c = _mm256_add_ps(c, _mm256_sub_ps(_mm256_mul_ps(x, ay), _mm256_mul_ps(y, ax)));
            dt = _mm256_add_ps(dt, _mm256_add_ps(_mm256_mul_ps(atx, tx), _mm256_mul_ps(aty, ty)));
            ct = _mm256_add_ps(ct, _mm256_sub_ps(_mm256_mul_ps(tx, aty), _mm256_mul_ps(ty, atx)));
        }
        {
            const __m128 ax4 = _mm256_castps256_ps128(ax), ay4 = _mm256_castps256_ps128(ay);
            const __m128 atx4 = _mm256_castps256_ps128(atx), aty4 = _mm256_castps256_ps128(aty);
            const __m128 x = _mm_loadu_ps(bx + 8), y = _mm_loadu_ps(by + 8);
            const __m128 tx = _mm_loadu_ps(btx + 8), ty = _mm_loadu_ps(bty + 8);
            d4 = _mm_add_ps(d4, _mm_add_ps(_mm_mul_ps(ax4, x), _mm_mul_ps(ay4, y)));
            c4 = _mm_add_ps(c4, _mm_sub_ps(_mm_mul_ps(x, ay4), _mm_mul_ps(y, ax4)));
            dt4 = _mm_add_ps(dt4, _mm_add_ps(_mm_mul_ps(atx4, tx), _mm_mul_ps(aty4, ty)));
            ct4 = _mm_add_ps(ct4, _mm_sub_ps(_mm_mul_ps(tx, aty4), _mm_mul_ps(ty, atx4)));
        }
    }
    alignas(32) float dl[12], cl[12];
    const __m256 wv = _mm256_set1_ps(w);
    _mm256_store_ps(dl, _mm256_add_ps(d, _mm256_mul_ps(wv, dt)));
    _mm256_store_ps(cl, _mm256_add_ps(c, _mm256_mul_ps(wv, ct)));
    const __m128 wv4 = _mm256_castps256_ps128(wv);
    _mm_store_ps(dl + 8, _mm_add_ps(d4, _mm_mul_ps(wv4, dt4)));
    _mm_store_ps(cl + 8, _mm_add_ps(c4, _mm_mul_ps(wv4, ct4)));
    for (int l = 0; l < 12; ++l) dots[kCoarseStep * l] = dl[l], crosses[kCoarseStep * l] = cl[l];
}
#endif

#if defined(PP_WIDE_LANES)
// Correlate of a against both tracks of b from their first points, in one pass: the terms of
// eight points are formed side by side, turned so that each vector holds one point's eight
// terms (both tracks' four sums), and added point after point, so every sum is added in the
// same order as Correlate adds it.
PP_WIDE_TARGET void WideCorrelateBoth(const MatchTrack& a, const MatchTrack& f, const MatchTrack& r,
                                      float w, float* dots, float* crosses) {
    constexpr int kWide = 8;
    static_assert(kMatchPoints % kWide == 0, "the points fill whole vectors");
    __m256 sums = _mm256_setzero_ps();
    for (int i = 0; i < kMatchPoints; i += kWide) {
        const __m256 ax = _mm256_loadu_ps(a.x + i), ay = _mm256_loadu_ps(a.y + i);
        const __m256 atx = _mm256_loadu_ps(a.tx + i), aty = _mm256_loadu_ps(a.ty + i);
        __m256 terms[kWide];
        for (int t = 0; t < 2; ++t) {
            const MatchTrack& b = t == 0 ? f : r;
            const __m256 bx = _mm256_loadu_ps(b.x + i), by = _mm256_loadu_ps(b.y + i);
            const __m256 btx = _mm256_loadu_ps(b.tx + i), bty = _mm256_loadu_ps(b.ty + i);
            terms[4 * t] = _mm256_add_ps(_mm256_mul_ps(ax, bx), _mm256_mul_ps(ay, by));
            terms[4 * t + 1] = _mm256_sub_ps(_mm256_mul_ps(bx, ay), _mm256_mul_ps(by, ax));
            terms[4 * t + 2] = _mm256_add_ps(_mm256_mul_ps(atx, btx), _mm256_mul_ps(aty, bty));
            terms[4 * t + 3] = _mm256_sub_ps(_mm256_mul_ps(btx, aty), _mm256_mul_ps(bty, atx));
        }
        // Eight by eight, rows to columns: point k's terms end up in vector k.
        __m256 u[kWide], v[kWide];
        for (int k = 0; k < kWide; k += 2) {
            u[k] = _mm256_unpacklo_ps(terms[k], terms[k + 1]);
            u[k + 1] = _mm256_unpackhi_ps(terms[k], terms[k + 1]);
        }
        for (int k = 0; k < kWide; k += 4)
            for (int h = 0; h < 2; ++h) {
                v[k + 2 * h] = _mm256_shuffle_ps(u[k + h], u[k + h + 2], _MM_SHUFFLE(1, 0, 1, 0));
                v[k + 2 * h + 1] =
                    _mm256_shuffle_ps(u[k + h], u[k + h + 2], _MM_SHUFFLE(3, 2, 3, 2));
            }
        // v[0..3] hold points (0, 4), (1, 5), (2, 6), (3, 7) of the first track's terms in
        // their halves, v[4..7] the same of the second track's.
        __m256 points[kWide];
        for (int k = 0; k < 4; ++k) {
            points[k] = _mm256_permute2f128_ps(v[k], v[k + 4], 0x20);
            points[k + 4] = _mm256_permute2f128_ps(v[k], v[k + 4], 0x31);
        }
        for (int k = 0; k < kWide; ++k) sums = _mm256_add_ps(sums, points[k]);
    }
    alignas(32) float s[kWide];
    _mm256_store_ps(s, sums);
    for (int t = 0; t < 2; ++t) {
        dots[t] = s[4 * t] + w * s[4 * t + 2];
        crosses[t] = s[4 * t + 1] + w * s[4 * t + 3];
    }
}
#endif

// Correlate of a against both tracks of an open line b; false when they are measured one at a
// time (no wide lanes).
bool CorrelateBoth(const MatchTrack& a, const MatchLine& b, float w, float* dots, float* crosses) {
#if defined(PP_WIDE_LANES)
    if constexpr (kMatchPoints % 8 == 0)
        if (HasWideLanes()) {
            WideCorrelateBoth(a, b.forward, b.reverse, w, dots, crosses);
            return true;
        }
#endif
    (void)a, (void)b, (void)w, (void)dots, (void)crosses;
    return false;
}

// Correlate for start points of a closed line's track b, many at a time, into dots[o] and
// crosses[o] (room for kMatchPoints + 8 values): CorrelateCoarse every fourth one, CorrelateNear
// the three on either side of `centre` (a multiple of four). False when they are measured one
// at a time (no wide lanes).
bool CorrelateCoarse(const MatchTrack& a, const MatchTrack& b, float w, float* dots,
                     float* crosses) {
#if defined(PP_WIDE_LANES)
    if constexpr (kMatchPoints == 48)
        if (HasWideLanes()) {
            WideCorrelateCoarse(a, b, w, dots, crosses);
            return true;
        }
#endif
    (void)a, (void)b, (void)w, (void)dots, (void)crosses;
    return false;
}
void CorrelateNear(const MatchTrack& a, const MatchTrack& b, float w, int centre, float* dots,
                   float* crosses) {
#if defined(PP_WIDE_LANES)
    constexpr int n = kMatchPoints;
    if (centre >= 3) {
        WideCorrelateRun(a, b, w, centre - 3, dots, crosses);
    } else {  // round the end of the loop: the last start points and the first
        WideCorrelateRun(a, b, w, n - 8, dots, crosses);
        WideCorrelateRun(a, b, w, 0, dots, crosses);
    }
#else
    (void)a, (void)b, (void)w, (void)centre, (void)dots, (void)crosses;
#endif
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
    float bestRigid[2] = {kInf, kInf}, bestDot[2] = {0, 0}, bestCross[2] = {0, 0};
    bool bestInside[2] = {false, false};
    int bestOffset[2] = {0, 0};
    // The correlations of every start point of a closed line, or of both directions of an open
    // one, where they are measured at once.
    float dots[n + 8], crosses[n + 8];
    bool known = false;
    // Rigid fit from one start point of b in one direction; the best rotation within the limit
    // is found without trigonometry unless it has to be clamped.
    auto tryOffset = [&](int d, int o, int at) {
        const MatchTrack& t = *tracks[d];
        float dot, cross;
        if (known)
            dot = dots[at], cross = crosses[at];
        else
            Correlate(a.forward, t.x + o, t.y + o, t.tx + o, t.ty + o, w, dot, cross);
        bool inside = dot > 0 && std::fabs(cross) <= tanMax * dot;
        float rigid = inside ? sq - 2 * std::sqrt(dot * dot + cross * cross)
                             : sq - 2 * (cosMax * dot + sinMax * std::fabs(cross));
        if (rigid < bestRigid[d]) {
            bestRigid[d] = rigid, bestOffset[d] = o;
            bestDot[d] = dot, bestCross[d] = cross, bestInside[d] = inside;
        }
    };
    // A direction whose bound alone passes the cutoff is not fitted at all.
    auto hopeless = [&](int d) { return bounds && bounds[d].total > cutoff * n; };
    if (!b.closed) known = CorrelateBoth(a.forward, b, w, dots, crosses);
    for (int d = 0; d < 2; ++d) {
        if (hopeless(d)) continue;
        if (!b.closed) {
            tryOffset(d, 0, d);
            continue;
        }
        // Every fourth start point, then the neighbours of the best one.
        constexpr int coarse = 4;
        known = CorrelateCoarse(a.forward, *tracks[d], w, dots, crosses);
        for (int o = 0; o < n; o += coarse) tryOffset(d, o, o);
        int centre = bestOffset[d];
        if (known) CorrelateNear(a.forward, *tracks[d], w, centre, dots, crosses);
        for (int k = 1; k < coarse; ++k) {
            tryOffset(d, (centre + k) % n, (centre + k) % n);
            tryOffset(d, (centre - k + n) % n, (centre - k + n) % n);
        }
    }

    PairFit best;  // infinite until a warp is within the cutoff
    // The layout the warps read; its room round the points is written once for this thread.
    thread_local WarpLayout layout;
    bool drawnLaidOut = false;
    float *bx = layout.patternX(), *by = layout.patternY(), *btx = layout.patternTx(),
          *bty = layout.patternTy();
    // The direction that fits better rigidly first: its result often cuts the other short.
    int first = bestRigid[1] < bestRigid[0] ? 1 : 0;
    for (int d : {first, 1 - first}) {
        if (bounds && bounds[d].total > std::min(cutoff, best.distance) * n) continue;
        const MatchTrack& t = *tracks[d];
        const int o = bestOffset[d];
        // The angle of the best rotation, the limit where it had to be clamped.
        const float angle = bestInside[d]      ? std::atan2(bestCross[d], bestDot[d])
                            : bestCross[d] < 0 ? -maxRad
                                               : maxRad;
        float c = std::cos(angle), si = std::sin(angle);
        for (int i = 0; i < n; ++i) {
            bx[i] = c * t.x[i + o] - si * t.y[i + o];
            by[i] = si * t.x[i + o] + c * t.y[i + o];
            btx[i] = c * t.tx[i + o] - si * t.ty[i + o];
            bty[i] = si * t.tx[i + o] + c * t.ty[i + o];
        }
        if (!drawnLaidOut) {
            const MatchTrack& at = a.forward;
            LayOutDrawn({at.x, at.y, at.tx, at.ty}, layout);
            drawnLaidOut = true;
        }
        LayOutRows(bounds ? bounds[d].row : nullptr, layout);
        best.distance =
            std::min(best.distance, LaidOutWarp(layout, w, band, std::min(cutoff, best.distance)));
    }
    return best;
}

#if defined(PP_WIDE_LANES)
// The least lanes of a and b in pairs: lanes 0, 1 of a and of b, then lanes 2, 3, in each half.
PP_WIDE_TARGET inline __m256 WideLeastOfPairs(__m256 a, __m256 b) {
    return _mm256_min_ps(_mm256_unpacklo_ps(a, b), _mm256_unpackhi_ps(a, b));
}
// The least lane of each of four vectors, in each half: lane r of a half is v[r]'s least there.
PP_WIDE_TARGET inline __m256 WideLeastOfFour(const __m256* v) {
    const __m256 ab = WideLeastOfPairs(v[0], v[1]), cd = WideLeastOfPairs(v[2], v[3]);
    return _mm256_min_ps(_mm256_shuffle_ps(ab, cd, 0x44), _mm256_shuffle_ps(ab, cd, 0xee));
}
// The least lane of each of eight vectors: lane r of the result is the least of v[r].
PP_WIDE_TARGET inline __m256 WideLeastOfEach(const __m256* v) {
    const __m256 low = WideLeastOfFour(v), high = WideLeastOfFour(v + 4);
    return _mm256_min_ps(_mm256_permute2f128_ps(low, high, 0x20),
                         _mm256_permute2f128_ps(low, high, 0x31));
}

// CloudDistance below, eight points of b at a time; the least of a row is the same whichever
// order it is taken in (the costs are never NaN or -0), so the row minima of eight rows are
// found together, and the rows and the column minima are added in the same order.
PP_WIDE_TARGET float WideCloudDistance(const MatchGesture& a, const MatchGesture& b, float w,
                                       const float* rowsLeft, float giveUp) {
    constexpr int kWide = 8, kVectors = kCloudPoints / kWide;
    const __m256 h = _mm256_set1_ps(w * 0.5f);
    __m256 bx[kVectors], by[kVectors], bu[kVectors], bv[kVectors], colMin[kVectors];
    for (int v = 0; v < kVectors; ++v) {
        bx[v] = _mm256_loadu_ps(b.cx + v * kWide), by[v] = _mm256_loadu_ps(b.cy + v * kWide);
        bu[v] = _mm256_loadu_ps(b.cu + v * kWide), bv[v] = _mm256_loadu_ps(b.cv + v * kWide);
        colMin[v] = _mm256_set1_ps(kInf);
    }
    float rows = 0;
    for (int i0 = 0; i0 < kCloudPoints; i0 += kWide) {
        __m256 rowMin[kWide];
        for (int r = 0; r < kWide; ++r) {
            const int i = i0 + r;
            const __m256 x = _mm256_set1_ps(a.cx[i]), y = _mm256_set1_ps(a.cy[i]),
                         u = _mm256_set1_ps(a.cu[i]), v = _mm256_set1_ps(a.cv[i]);
            rowMin[r] = _mm256_set1_ps(kInf);
            for (int k = 0; k < kVectors; ++k) {
                const __m256 dx = _mm256_sub_ps(x, bx[k]), dy = _mm256_sub_ps(y, by[k]),
                             du = _mm256_sub_ps(u, bu[k]), dv = _mm256_sub_ps(v, bv[k]);
                const __m256 cost = _mm256_add_ps(
                    _mm256_add_ps(_mm256_mul_ps(dx, dx), _mm256_mul_ps(dy, dy)),
                    _mm256_mul_ps(h, _mm256_add_ps(_mm256_mul_ps(du, du), _mm256_mul_ps(dv, dv))));
                // cost < m ? cost : m, as the four-lane form picks.
                colMin[k] = _mm256_min_ps(cost, colMin[k]);
                rowMin[r] = _mm256_min_ps(cost, rowMin[r]);
            }
        }
        alignas(32) float least[kWide];
        _mm256_store_ps(least, WideLeastOfEach(rowMin));
        for (int r = 0; r < kWide; ++r) rows += least[r];
        if (rowsLeft && rows + rowsLeft[i0 + kWide] > giveUp) return kInf;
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
// With `rowsLeft` (rowsLeft[i]: never above the sum of the row minima from row i on), the pass
// gives up, returning infinity, once the rows added up and the bound of the rows to come pass
// `giveUp`; it looks after every eighth row.
float CloudDistance(const MatchGesture& a, const MatchGesture& b, float w,
                    const float* rowsLeft = nullptr, float giveUp = kInf) {
    static_assert(kCloudPoints % kFloatLanes == 0, "the cloud fills whole vectors");
#if defined(PP_WIDE_LANES)
    if constexpr (kCloudPoints % 8 == 0)
        if (HasWideLanes()) return WideCloudDistance(a, b, w, rowsLeft, giveUp);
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
        if (rowsLeft && i % 8 == 7 && rows + rowsLeft[i + 1] > giveUp) return kInf;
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
    float turning = 0, sharpTurning = 0;
    float gestureLength = 0;  // g.length, added up out of memory
    PointMeasures m;
    for (MatchLine& l : g.lines) {
        MeasurePoints(l, w, m);
        // The sums of the line in one loop, each in point order (as TotalTurning adds).
        float total = 0, sharpTotal = 0, length = 0, sumSq = 0;
        for (int j = 0; j < n; ++j) {
            total += m.turn[j];
            sharpTotal += m.turn[j] > sharpRad ? m.turn[j] : 0.0f;
            sumSq += m.energy[j];
            if (j == 0) continue;
            length += m.step[j];
            gestureLength += m.step[j];
        }
        float sharp = sharpTotal / kTurnSpan;
        turning += l.share * (total / kTurnSpan);
        // Corners are counted round a loop when a drawn line ends where it began: the turns
        // near its ends are measured again, round the loop.
        const MatchTrack& f = l.forward;
        if (!l.closed && Vector2::Distance({f.x[0], f.y[0]}, {f.x[n - 1], f.y[n - 1]}) <
                             options.loopGap * length) {
            Vector2 p[n];
            for (int j = 0; j < n; ++j) p[j] = {f.x[j], f.y[j]};
            TurnAngles(p, n, true, m.turn, true);
            TotalTurning(m.turn, n, sharpRad, &sharp);
        }
        sharpTurning += l.share * sharp;
        if (l.closed) gestureLength += m.step[0];
        l.sumSq = sumSq;
        l.unitTangents = m.unitTangents;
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

void PrepareSampled(std::span<const SampledLine> lines, const MatchOptions& options,
                    MatchGesture& g) {
    // The lines of a gesture that makes no shape are cleared; the others are written over in
    // full, so the lines already there are kept rather than made again.
    g.valid = false;
    for (const SampledLine& s : lines)
        if (!s.finite) return g.lines.clear();
    PrepareScratch& scratch = Scratch();
    std::vector<const SampledLine*>& kept = scratch.kept;
    kept.clear();
    for (const SampledLine& s : lines)
        if (!s.points->empty()) kept.push_back(&s);
    if (kept.empty()) return g.lines.clear();

    const int k = static_cast<int>(kept.size());
    float total = 0;
    for (const SampledLine* s : kept) total += s->length;
    if (total <= 0) return g.lines.clear();

    g.lines.resize(k);
    Vector2 centre;
    for (int i = 0; i < k; ++i) {
        MatchLine& l = g.lines[i];
        l.closed = kept[i]->closed;
        l.share = (kept[i]->length + kMinShare * total) / (total * (1 + kMinShare * k));
        centre += kept[i]->sum * (l.share / kMatchPoints);
    }
    float vx = 0, vy = 0;  // spread along x and y
    for (int i = 0; i < k; ++i) {
        const float *x = kept[i]->x, *y = kept[i]->y;
        float sx = 0, sy = 0;
        for (int j = 0; j < kMatchPoints; ++j) {
            const float dx = x[j] - centre.x, dy = y[j] - centre.y;
            sx += dx * dx, sy += dy * dy;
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
    // The normalised points wait in the first run of the forward track for MeasureLines.
    for (int i = 0; i < k; ++i) {
        MatchTrack& f = g.lines[i].forward;
        NormalisePoints(kept[i]->x, kept[i]->y, kMatchPoints, centre, kx, ky, radius, f.x, f.y);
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
    float dx[kCloudPoints], dy[kCloudPoints];  // the chords the cloud points' tangents are of
    for (int i = 0; i < k && c < kCloudPoints; ++i) {
        const SampledLine& s = *kept[i];
        const int m = std::min(counts[i], kCloudPoints - c);
        float *x = g.cx + c, *y = g.cy + c;
        Resample(WalkedView(*s.points, s.closed, s.xScale), s.segments.data(), s.walkedTo.data(),
                 s.walked, m, x, y);
        NormalisePoints(x, y, m, centre, kx, ky, radius, x, y);
        // Central differences, one-sided at the ends of an open line, wrapping round a closed
        // one; a single point has none.
        for (int j = 0; j < m; ++j) {
            int a = j - 1, b = j + 1;
            if (a < 0) a = s.closed ? m - 1 : 0;
            if (b >= m) b = s.closed ? 0 : m - 1;
            dx[c + j] = m > 1 ? x[b] - x[a] : 0;
            dy[c + j] = m > 1 ? y[b] - y[a] : 0;
        }
        c += m;
    }
    for (; c < kCloudPoints; ++c) {  // only when more lines than cloud points
        g.cx[c] = g.cx[c - 1], g.cy[c] = g.cy[c - 1], dx[c] = dx[c - 1], dy[c] = dy[c - 1];
    }
    CloudDirections(dx, dy, kCloudPoints, g.cu, g.cv, g.cbin);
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
        // A pair's fit is never below the bound of its warp in either direction, so a
        // pairing's terms with those bounds (added the same way) are never above its own. The
        // pairings are taken in the order of these bounds: the best one is likely first and
        // cuts the others short, and once a pairing's bound passes the best so far, so do the
        // bounds of all after it.
        float low[kExhaustive * kExhaustive];
        for (size_t at = 0; at < k * k; ++at)
            low[at] = bounds
                          ? std::min(bounds[2 * at].total, bounds[2 * at + 1].total) / kMatchPoints
                          : 0;
        constexpr size_t kMostPairings = 720;  // 6!
        thread_local unsigned char pairings[kMostPairings][kExhaustive];
        float lows[kMostPairings];
        unsigned short order[kMostPairings];
        size_t count = 0;
        size_t perm[kExhaustive];
        std::iota(perm, perm + k, size_t{0});
        do {
            float sum = 0;
            for (size_t i = 0; i < k; ++i) {
                pairings[count][i] = static_cast<unsigned char>(perm[i]);
                sum += weight(i, perm[i]) * (low[i * k + perm[i]] + lengthCost(i, perm[i]));
            }
            lows[count] = sum;
            order[count] = static_cast<unsigned short>(count);
            ++count;
        } while (std::next_permutation(perm, perm + k));
        std::stable_sort(order, order + count,
                         [&](unsigned short a, unsigned short b) { return lows[a] < lows[b]; });
        float best = kInf;
        for (size_t at = 0; at < count; ++at) {
            if (!(lows[order[at]] < std::min(best, cutoff))) break;
            const unsigned char* pairing = pairings[order[at]];
            float sum = 0;
            size_t i = 0;
            for (; i < k; ++i) {
                const float limit = std::min(best, cutoff), wij = weight(i, pairing[i]);
                const float lc = lengthCost(i, pairing[i]);
                if (!(sum + wij * lc < limit)) break;
                float f = fit(i, pairing[i], (limit - sum) / wij - lc);
                if (f == kInf) break;
                sum += wij * (f + lc);
            }
            if (i == k) best = std::min(best, sum);
        }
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

float CloudPart(const MatchGesture& drawn, const MatchGesture& pattern, const MatchOptions& options,
                float limit, const float* rowBounds) {
    if (!drawn.valid || !pattern.valid) return kInf;
    const float dc = drawn.cornerShare - pattern.cornerShare;
    const float corners = options.cornerWeight * dc * dc * pattern.turnedShare;
    const bool sameCount = drawn.lines.size() == pattern.lines.size();
    // The sum of the clouds' row and column minima past which the part, divided by the
    // tolerance, is sure to exceed `limit`: a thousandth higher and a millionth of the distance
    // further, so that rounding never gives up a part that is within the limit.
    float rowsLeft[kCloudPoints + 1];
    float giveUp = kInf;
    const float mix = sameCount ? options.cloudMix : 1 + options.cloudMix;
    const float scale = 0.5f / kCloudPoints * options.cloudFactor * mix;
    if (rowBounds && limit < kInf && scale > 0) {
        giveUp = ((limit + 1e-6f) * DistanceTolerance(drawn, pattern) / 0.999f - corners) / scale;
        rowsLeft[kCloudPoints] = 0;
        for (int i = kCloudPoints - 1; i >= 0; --i) rowsLeft[i] = rowsLeft[i + 1] + rowBounds[i];
    }
    // Raw distances: the result is divided by the tolerance.
    float cloud = CloudDistance(drawn, pattern, options.tangentWeight,
                                giveUp < kInf ? rowsLeft : nullptr, giveUp) *
                  options.cloudFactor;
    if (!sameCount) return cloud * (1 + options.cloudMix) + corners;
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
