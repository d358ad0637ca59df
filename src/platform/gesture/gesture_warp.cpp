#include "platform/gesture/gesture_warp.h"

#include <algorithm>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/gesture/float_lanes.h"
#include "platform/gesture/gesture_matcher.h"
#include "platform/gesture/wide_lanes.h"

namespace pp {
namespace {

constexpr float kWarpInf = std::numeric_limits<float>::infinity();
constexpr int kWarpPoints = kMatchPoints;

constexpr int kWarpPad = WarpLayout::kPad;
constexpr int kWarpPadded = WarpLayout::kSize;

// Row by row, for bands wider than the lanes hold. Drawn point i is at kWarpPad + n - 1 - i of
// the layout, and so is the bound of the rows after it.
float RowWarp(const WarpLayout& o, float w, int band, float cutoff) {
    float sums[2][kWarpPoints + 1];  // index j + 1; [0] stands for the column before the first
    float* prev = sums[0];
    float* cur = sums[1];
    std::fill(prev, prev + kWarpPoints + 1, kWarpInf);
    const float limit = cutoff * kWarpPoints;
    const float *bx = o.bx + kWarpPad, *by = o.by + kWarpPad, *btx = o.btx + kWarpPad,
                *bty = o.bty + kWarpPad;
    for (int i = 0; i < kWarpPoints; ++i) {
        const int m = kWarpPad + kWarpPoints - 1 - i;
        int lo = std::max(0, i - band), hi = std::min(kWarpPoints - 1, i + band);
        cur[lo] = kWarpInf;
        if (hi + 2 <= kWarpPoints) cur[hi + 2] = kWarpInf;
        float rowMin = kWarpInf;
        for (int j = lo; j <= hi; ++j) {
            float dx = o.ax[m] - bx[j], dy = o.ay[m] - by[j], du = o.atx[m] - btx[j],
                  dv = o.aty[m] - bty[j];
            float c = dx * dx + dy * dy + w * (du * du + dv * dv);
            float before = (i == 0 && j == 0) ? 0 : std::min({prev[j + 1], cur[j], prev[j]});
            cur[j + 1] = c + before;
            rowMin = std::min(rowMin, cur[j + 1]);
        }
        if (rowMin + o.after[m] > limit) return kWarpInf;
        std::swap(prev, cur);
    }
    return prev[kWarpPoints] > limit ? kWarpInf : prev[kWarpPoints] / kWarpPoints;
}

#if defined(__SSE2__)

// Lane k of the result holds lane k - 1 of the lanes v[0..], lane 0 of v[0] infinity.
template <int V>
void ShiftLanesUp(const __m128* v, __m128* out) {
    const __m128 inf = _mm_set1_ps(kWarpInf);
    for (int i = 0; i < V; ++i) {
        __m128 t = _mm_shuffle_ps(i == 0 ? inf : v[i - 1], v[i], _MM_SHUFFLE(0, 0, 3, 3));
        out[i] = _mm_shuffle_ps(t, v[i], _MM_SHUFFLE(2, 1, 2, 0));
    }
}
// Lane k of the result holds lane k + 1, the last lane infinity.
template <int V>
void ShiftLanesDown(const __m128* v, __m128* out) {
    const __m128 inf = _mm_set1_ps(kWarpInf);
    for (int i = 0; i < V; ++i) {
        __m128 t = _mm_shuffle_ps(v[i], i + 1 < V ? v[i + 1] : inf, _MM_SHUFFLE(0, 0, 3, 3));
        out[i] = _mm_shuffle_ps(v[i], t, _MM_SHUFFLE(2, 0, 2, 1));
    }
}

// Lane k of a class-c anti-diagonal: 0 where it holds a cell of the band, else infinity
// (`mask`); and the path sums before the first anti-diagonal (`start`): the path into (0, 0)
// starts from nothing: anti-diagonal 0 is of class band % 2, and its cell (0, 0) is in lane
// (band - class) / 2.
float LaneMask(int c, int k, int band) {
    return k < band + 1 - c ? 0 : kWarpInf;
}
float LaneStart(int c, int k, int band) {
    return c == band % 2 && k == (band - c) / 2 ? 0 : kWarpInf;
}

// The warp one anti-diagonal at a time, V vectors of lanes each (bands up to 4 V - 1).
//
// Cell (i, j) lies on anti-diagonal s = i + j at offset e = j - i, |e| <= band. The cells of one
// anti-diagonal have offsets of one parity: class 0 from -band in steps of two (band + 1 cells),
// class 1 from 1 - band (band cells). Lane k of a class-0 anti-diagonal follows from lanes k - 1
// and k of the class-1 anti-diagonal before it and lane k of the class-0 one before that; lane k
// of class 1 from lanes k and k + 1 of class 0 and lane k of class 1. Lane k reads drawn point
// i0 - k and pattern point j0 + k, so the drawn line is laid out backwards.
template <int V>
float DiagonalWarp(const WarpLayout& o, float w, int band, float cutoff) {
    const float *ax = o.ax, *ay = o.ay, *atx = o.atx, *aty = o.aty, *after = o.after;
    const float *bx = o.bx, *by = o.by, *btx = o.btx, *bty = o.bty;
    // Lanes past a class's cells are kept infinite.
    __m128 mask[2][V];
    __m128 sums[2][V];  // the path sums of the last anti-diagonal of each class
    for (int c = 0; c < 2; ++c)
        for (int v = 0; v < V; ++v) {
            alignas(16) float m[kFloatLanes], start[kFloatLanes];
            for (int l = 0; l < kFloatLanes; ++l) {
                m[l] = LaneMask(c, v * kFloatLanes + l, band);
                start[l] = LaneStart(c, v * kFloatLanes + l, band);
            }
            mask[c][v] = _mm_load_ps(m);
            sums[c][v] = _mm_load_ps(start);
        }
    const __m128 wv = _mm_set1_ps(w);
    const __m128 limit = _mm_set1_ps(cutoff * kWarpPoints);
    for (int s = 0; s <= 2 * (kWarpPoints - 1); ++s) {
        const int c = (s + band) % 2;
        const int e0 = c == 0 ? -band : 1 - band;
        const int ia = kWarpPad + kWarpPoints - 1 - (s - e0) / 2, ib = kWarpPad + (s + e0) / 2;
        __m128 shifted[V];
        if (c == 0)
            ShiftLanesUp<V>(sums[1], shifted);
        else
            ShiftLanesDown<V>(sums[0], shifted);
        __m128* same = sums[c];
        const __m128* other = sums[1 - c];
        for (int v = 0; v < V; ++v) {
            const int k = ia + v * kFloatLanes, l = ib + v * kFloatLanes;
            __m128 dx = _mm_sub_ps(_mm_loadu_ps(ax + k), _mm_loadu_ps(bx + l));
            __m128 dy = _mm_sub_ps(_mm_loadu_ps(ay + k), _mm_loadu_ps(by + l));
            __m128 du = _mm_sub_ps(_mm_loadu_ps(atx + k), _mm_loadu_ps(btx + l));
            __m128 dv = _mm_sub_ps(_mm_loadu_ps(aty + k), _mm_loadu_ps(bty + l));
            // The same operations, in the same order, as the cost of one cell.
            __m128 cost =
                _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)),
                           _mm_mul_ps(wv, _mm_add_ps(_mm_mul_ps(du, du), _mm_mul_ps(dv, dv))));
            cost = _mm_add_ps(cost, mask[c][v]);
            __m128 before = _mm_min_ps(_mm_min_ps(other[v], same[v]), shifted[v]);
            same[v] = _mm_add_ps(cost, before);
        }
        // Every path crosses anti-diagonal s or s + 1 (a step adds one or two to i + j), so once
        // no cell of two in a row, with the bound of the rows after it, is within the limit, no
        // path will be.
        if (s % 2 == 1 && s < 2 * (kWarpPoints - 1)) {
            const int e1 = c == 0 ? 1 - band : -band;  // the other class, on anti-diagonal s - 1
            const int i1 = kWarpPad + kWarpPoints - 1 - (s - 1 - e1) / 2;
            __m128 low = _mm_set1_ps(kWarpInf);
            for (int v = 0; v < V; ++v) {
                low = _mm_min_ps(low,
                                 _mm_add_ps(same[v], _mm_loadu_ps(after + ia + v * kFloatLanes)));
                low = _mm_min_ps(low,
                                 _mm_add_ps(other[v], _mm_loadu_ps(after + i1 + v * kFloatLanes)));
            }
            if (_mm_movemask_ps(_mm_cmple_ps(low, limit)) == 0) return kWarpInf;
        }
    }
    const int c = band % 2;  // the class of the last anti-diagonal, as of the first
    alignas(16) float last[V * kFloatLanes];
    for (int v = 0; v < V; ++v) _mm_store_ps(last + v * kFloatLanes, sums[c][v]);
    const float total = last[(band - c) / 2];
    return total > cutoff * kWarpPoints ? kWarpInf : total / kWarpPoints;
}

#if defined(PP_WIDE_LANES)

// The same warp with eight lanes to a vector (AVX2), for bands up to 7: one vector holds every
// cell of an anti-diagonal. The lanes hold the same cells as two four-lane vectors do, and every
// lane is computed with the same operations in the same order, so the distance is the same to
// the last bit (without FMA, which would round differently).
//
// One anti-diagonal of class C from the last ones of both classes: the drawn points are read
// from `a` on, the pattern points from `b` on.
template <int C>
PP_WIDE_TARGET inline __m256 WideStep(const WarpLayout& o, int a, int b, __m256 wv, __m256 mask,
                                      __m256 sums0, __m256 sums1) {
    const __m256 inf = _mm256_set1_ps(kWarpInf);
    // Lane k of class 0 reads lane k - 1 of class 1, lane k of class 1 lane k + 1 of class 0.
    const __m256 shifted =
        C == 0 ? _mm256_blend_ps(
                     _mm256_permutevar8x32_ps(sums1, _mm256_setr_epi32(0, 0, 1, 2, 3, 4, 5, 6)),
                     inf, 0x01)
               : _mm256_blend_ps(
                     _mm256_permutevar8x32_ps(sums0, _mm256_setr_epi32(1, 2, 3, 4, 5, 6, 7, 7)),
                     inf, 0x80);
    const __m256 dx = _mm256_sub_ps(_mm256_loadu_ps(o.ax + a), _mm256_loadu_ps(o.bx + b));
    const __m256 dy = _mm256_sub_ps(_mm256_loadu_ps(o.ay + a), _mm256_loadu_ps(o.by + b));
    const __m256 du = _mm256_sub_ps(_mm256_loadu_ps(o.atx + a), _mm256_loadu_ps(o.btx + b));
    const __m256 dv = _mm256_sub_ps(_mm256_loadu_ps(o.aty + a), _mm256_loadu_ps(o.bty + b));
    __m256 cost = _mm256_add_ps(
        _mm256_add_ps(_mm256_mul_ps(dx, dx), _mm256_mul_ps(dy, dy)),
        _mm256_mul_ps(wv, _mm256_add_ps(_mm256_mul_ps(du, du), _mm256_mul_ps(dv, dv))));
    cost = _mm256_add_ps(cost, mask);
    // Path sums are never -0 or NaN, so the least of the three is the same in any order.
    const __m256 same = C == 0 ? sums0 : sums1, other = C == 0 ? sums1 : sums0;
    return _mm256_add_ps(cost, _mm256_min_ps(_mm256_min_ps(other, same), shifted));
}

// The anti-diagonals two at a time, so that both classes' sums stay in registers: anti-diagonal
// s = 2 m (class P, the parity of the band) and s = 2 m + 1 (the other class). With h = band / 2,
// the even one reads drawn point kWarpPad + n - 1 - m - h on and pattern point kWarpPad + m - h
// on; the odd one the same drawn point and the next pattern point (P = 0), or the drawn point
// before and the same pattern point (P = 1).
template <int P>
PP_WIDE_TARGET float WideWarpSteps(const WarpLayout& o, int band, float w, float cutoff,
                                   __m256 sums0, __m256 sums1, __m256 mask0, __m256 mask1,
                                   bool rows) {
    constexpr int n = kWarpPoints;
    const int h = band / 2;
    const int a0 = kWarpPad + n - 1 - h, b0 = kWarpPad - h;
    const __m256 wv = _mm256_set1_ps(w);
    const __m256 limit = _mm256_set1_ps(cutoff * kWarpPoints);
    for (int m = 0; m < n - 1; ++m) {
        const int ae = a0 - m, be = b0 + m;
        const int ao = P == 0 ? ae : ae - 1, bo = P == 0 ? be + 1 : be;
        if constexpr (P == 0) {
            sums0 = WideStep<0>(o, ae, be, wv, mask0, sums0, sums1);
            sums1 = WideStep<1>(o, ao, bo, wv, mask1, sums0, sums1);
        } else {
            sums1 = WideStep<1>(o, ae, be, wv, mask1, sums0, sums1);
            sums0 = WideStep<0>(o, ao, bo, wv, mask0, sums0, sums1);
        }
        // Every path crosses anti-diagonal 2 m + 1 or 2 m + 2 (a step adds one or two to
        // i + j), so once no cell of two in a row, with the bound of the rows after it, is
        // within the limit, no path will be.
        const __m256 odd = P == 0 ? sums1 : sums0, even = P == 0 ? sums0 : sums1;
        __m256 low = _mm256_min_ps(odd, even);
        if (rows)
            low = _mm256_min_ps(_mm256_add_ps(odd, _mm256_loadu_ps(o.after + ao)),
                                _mm256_add_ps(even, _mm256_loadu_ps(o.after + ae)));
        if (_mm256_movemask_ps(_mm256_cmp_ps(low, limit, _CMP_LE_OQ)) == 0) return kWarpInf;
    }
    // The last anti-diagonal, 2 (n - 1), of class P.
    const int ae = a0 - (n - 1), be = b0 + (n - 1);
    const __m256 last = P == 0 ? WideStep<0>(o, ae, be, wv, mask0, sums0, sums1)
                               : WideStep<1>(o, ae, be, wv, mask1, sums0, sums1);
    alignas(32) float lanes[8];
    _mm256_store_ps(lanes, last);
    const float total = lanes[h];
    return total > cutoff * kWarpPoints ? kWarpInf : total / kWarpPoints;
}

PP_WIDE_TARGET float WideDiagonalWarp(const WarpLayout& o, float w, int band, float cutoff) {
    // Lane k of class c holds a cell of the band where k < band + 1 - c; the other lanes are
    // kept infinite by their mask. Before the first anti-diagonal every sum is infinite but
    // the one leading into (0, 0), lane band / 2 of class band % 2 (LaneStart).
    const __m256 lane = _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7), zero = _mm256_setzero_ps(),
                 inf = _mm256_set1_ps(kWarpInf);
    const __m256 mask0 = _mm256_blendv_ps(
        zero, inf, _mm256_cmp_ps(lane, _mm256_set1_ps(static_cast<float>(band + 1)), _CMP_GE_OQ));
    const __m256 mask1 = _mm256_blendv_ps(
        zero, inf, _mm256_cmp_ps(lane, _mm256_set1_ps(static_cast<float>(band)), _CMP_GE_OQ));
    const __m256 start = _mm256_blendv_ps(
        inf, zero, _mm256_cmp_ps(lane, _mm256_set1_ps(static_cast<float>(band / 2)), _CMP_EQ_OQ));
    return band % 2 == 0 ? WideWarpSteps<0>(o, band, w, cutoff, start, inf, mask0, mask1, o.rows)
                         : WideWarpSteps<1>(o, band, w, cutoff, inf, start, mask0, mask1, o.rows);
}

#endif
#endif

}  // namespace

WarpLayout::WarpLayout() {
    for (float* p : {ax, ay, atx, aty, bx, by, btx, bty}) std::fill(p, p + kWarpPadded, kWarpInf);
    std::fill(after, after + kWarpPadded, 0.0f);
}

void LayOutDrawn(const WarpLine& a, WarpLayout& o) {
    for (int i = 0; i < kWarpPoints; ++i) {
        const int m = kWarpPad + kWarpPoints - 1 - i;
        o.ax[m] = a.x[i], o.ay[m] = a.y[i], o.atx[m] = a.tx[i], o.aty[m] = a.ty[i];
    }
}

void LayOutRows(const float* rows, WarpLayout& o) {
    o.rows = rows != nullptr;
    float rest = 0;  // the bound of the rows after drawn point i
    for (int i = kWarpPoints - 1; i >= 0; --i) {
        o.after[kWarpPad + kWarpPoints - 1 - i] = rest;
        if (rows) rest += rows[i];
    }
}

void LayOutPattern(const WarpLine& b, WarpLayout& o) {
    std::copy(b.x, b.x + kWarpPoints, o.patternX());
    std::copy(b.y, b.y + kWarpPoints, o.patternY());
    std::copy(b.tx, b.tx + kWarpPoints, o.patternTx());
    std::copy(b.ty, b.ty + kWarpPoints, o.patternTy());
}

float LaidOutWarp(const WarpLayout& o, float w, int band, float cutoff) {
#if defined(PP_WIDE_LANES)
    if (band >= 0 && band < 8 && HasWideLanes()) return WideDiagonalWarp(o, w, band, cutoff);
#endif
#if defined(__SSE2__)
    switch (band < 0 ? 0 : (band + kFloatLanes) / kFloatLanes) {
        case 1:
            return DiagonalWarp<1>(o, w, band, cutoff);
        case 2:
            return DiagonalWarp<2>(o, w, band, cutoff);
        case 3:
            return DiagonalWarp<3>(o, w, band, cutoff);
        case 4:
            return DiagonalWarp<4>(o, w, band, cutoff);
        default:
            break;
    }
#endif
    return RowWarp(o, w, band, cutoff);
}

float BandWarp(const WarpLine& a, const WarpLine& b, float w, int band, float cutoff,
               const float* rows) {
    thread_local WarpLayout layout;
    LayOutDrawn(a, layout);
    LayOutRows(rows, layout);
    LayOutPattern(b, layout);
    return LaidOutWarp(layout, w, band, cutoff);
}

}  // namespace pp
