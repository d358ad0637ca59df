#include "platform/gesture/line_sampling.h"

#include <algorithm>
#include <cmath>

#include "platform/gesture/gesture_matcher.h"
#include "platform/gesture/wide_lanes.h"

namespace pp {
namespace {

float PathLength(const std::vector<Vector2>& in, bool closed, float xScale) {
    const StrokeView pts{in, closed && in.size() > 2, xScale};
    float length = 0;
    for (size_t i = 1; i < pts.size(); ++i) length += Vector2::Distance(pts[i - 1], pts[i]);
    return length;
}

#if defined(PP_WIDE_LANES)
// The walk below, eight resampled points at a time. The segment each point falls in is the
// number of points walked past before it: the walked lengths only grow, so every point counts
// them alike, with the same comparisons as one at a time; its position is then interpolated
// with the same operations. Points of a stroke are read by index from its x and y.
PP_WIDE_TARGET void WideResample(const StrokeView& pts, const float* segments,
                                 const float* walkedTo, float step, int n, float* outX,
                                 float* outY) {
    constexpr int kWide = 8;
    const size_t walk = pts.size();
    const __m256i inSize = _mm256_set1_epi32(static_cast<int>(pts.in.size()));
    const float* coords = &pts.in[0].x;
    const __m256 scale = _mm256_set1_ps(pts.xScale), zero = _mm256_setzero_ps(),
                 one = _mm256_set1_ps(1);
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), unit = _mm256_set1_epi32(1);
    int from = 1;  // every point from here on lies in this segment or a later one
    for (int k = 0; k < n; k += kWide) {
        const int lanes = std::min(kWide, n - k);
        const __m256 target = _mm256_mul_ps(
            _mm256_set1_ps(step), _mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(k), lane)));
        const float last = step * static_cast<float>(k + lanes - 1);
        __m256i seg = _mm256_set1_epi32(from);
        for (size_t j = static_cast<size_t>(from); j + 1 < walk; ++j) {
            const float walked = walkedTo[j];
            if (!(walked < last)) break;  // no point of this block is past it
            const __m256 past = _mm256_cmp_ps(_mm256_set1_ps(walked), target, _CMP_LT_OQ);
            seg = _mm256_sub_epi32(seg, _mm256_castps_si256(past));
        }
        alignas(32) int segs[kWide];
        _mm256_store_si256(reinterpret_cast<__m256i*>(segs), seg);
        from = segs[lanes - 1];
        const __m256i before = _mm256_sub_epi32(seg, unit);
        const __m256 start = _mm256_i32gather_ps(walkedTo, before, 4);
        const __m256 length = _mm256_i32gather_ps(segments, before, 4);
        const __m256 v = _mm256_div_ps(_mm256_sub_ps(target, start), length);
        // v < 0 ? 0 : (v > 1 ? 1 : v), and 0 for a segment of no length
        const __m256 clamped =
            _mm256_blendv_ps(_mm256_blendv_ps(v, one, _mm256_cmp_ps(v, one, _CMP_GT_OQ)), zero,
                             _mm256_cmp_ps(v, zero, _CMP_LT_OQ));
        const __m256 t = _mm256_blendv_ps(zero, clamped, _mm256_cmp_ps(length, zero, _CMP_GT_OQ));
        // The walk's last point of a closed line is its first.
        const __m256i after = _mm256_andnot_si256(_mm256_cmpeq_epi32(seg, inSize), seg);
        const __m256i ia = _mm256_add_epi32(before, before), ib = _mm256_add_epi32(after, after);
        const __m256 ax = _mm256_mul_ps(_mm256_i32gather_ps(coords, ia, 4), scale);
        const __m256 ay = _mm256_i32gather_ps(coords + 1, ia, 4);
        const __m256 bx = _mm256_mul_ps(_mm256_i32gather_ps(coords, ib, 4), scale);
        const __m256 by = _mm256_i32gather_ps(coords + 1, ib, 4);
        const __m256 x = _mm256_add_ps(ax, _mm256_mul_ps(_mm256_sub_ps(bx, ax), t));
        const __m256 y = _mm256_add_ps(ay, _mm256_mul_ps(_mm256_sub_ps(by, ay), t));
        if (lanes == kWide) {
            _mm256_storeu_ps(outX + k, x);
            _mm256_storeu_ps(outY + k, y);
        } else {
            alignas(32) float xs[kWide], ys[kWide];
            _mm256_store_ps(xs, x);
            _mm256_store_ps(ys, y);
            std::copy(xs, xs + lanes, outX + k);
            std::copy(ys, ys + lanes, outY + k);
        }
    }
}

// Whether every coordinate of the points is a number (not infinite, not NaN): eight at a time,
// by their exponent bits.
PP_WIDE_TARGET bool WideAllFinite(const std::vector<Vector2>& in) {
    const float* at = &in[0].x;
    const size_t floats = 2 * in.size();
    const __m256i exponent = _mm256_set1_epi32(0x7f800000);
    __m256i infinite = _mm256_setzero_si256();
    size_t i = 0;
    for (; i + 8 <= floats; i += 8) {
        const __m256i bits = _mm256_and_si256(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + i)), exponent);
        infinite = _mm256_or_si256(infinite, _mm256_cmpeq_epi32(bits, exponent));
    }
    bool finite = _mm256_testz_si256(infinite, infinite);
    for (; i < floats; ++i) finite = finite && std::isfinite(at[i]);
    return finite;
}

// The lengths of the segments between the points of a stroke, x stretched by `xScale`, as
// Vector2::Distance measures them: four segments' squared coordinates are added in pairs.
PP_WIDE_TARGET void WideSegments(const std::vector<Vector2>& in, float xScale, float* segments) {
    const float* at = &in[0].x;
    const size_t count = in.size() - 1;  // segments
    const __m256 scale = _mm256_setr_ps(xScale, 1, xScale, 1, xScale, 1, xScale, 1);
    size_t j = 0;
    for (; j + 8 <= count; j += 8) {
        // Points j..j+7 against j+1..j+8, as (x, y) pairs, four to a vector.
        const float* a = at + 2 * j;
        const __m256 d0 = _mm256_sub_ps(_mm256_mul_ps(_mm256_loadu_ps(a), scale),
                                        _mm256_mul_ps(_mm256_loadu_ps(a + 2), scale));
        const __m256 d1 = _mm256_sub_ps(_mm256_mul_ps(_mm256_loadu_ps(a + 8), scale),
                                        _mm256_mul_ps(_mm256_loadu_ps(a + 10), scale));
        const __m256 sums = _mm256_hadd_ps(_mm256_mul_ps(d0, d0), _mm256_mul_ps(d1, d1));
        const __m256 ordered =
            _mm256_castpd_ps(_mm256_permute4x64_pd(_mm256_castps_pd(sums), 0xd8));
        _mm256_storeu_ps(segments + j, _mm256_sqrt_ps(ordered));
    }
    for (; j < count; ++j) {
        const Vector2 a{in[j].x * xScale, in[j].y}, b{in[j + 1].x * xScale, in[j + 1].y};
        segments[j] = Vector2::Distance(a, b);
    }
}
#endif

}  // namespace

StrokeView WalkedView(const std::vector<Vector2>& in, bool closed, float xScale) {
    bool moves = false;
    for (size_t i = 1; i < in.size() && !moves; ++i) moves = (in[i] - in[i - 1]).sqrMagnitude() > 0;
    return {in, closed && moves, xScale};
}

void Resample(const StrokeView& pts, const float* segments, const float* walkedTo, float length,
              int n, float* outX, float* outY) {
    if (pts.in.empty()) {
        std::fill(outX, outX + n, 0.0f);
        std::fill(outY, outY + n, 0.0f);
        return;
    }
    if (pts.size() < 2 || length <= 0 || n == 1) {
        std::fill(outX, outX + n, pts[0].x);
        std::fill(outY, outY + n, pts[0].y);
        return;
    }
    const float step = pts.closed ? length / n : length / (n - 1);
#if defined(PP_WIDE_LANES)
    if (HasWideLanes()) {
        WideResample(pts, segments, walkedTo, step, n, outX, outY);
    } else
#endif
    {
        size_t seg = 1;
        for (int k = 0; k < n; ++k) {
            const float target = step * k;
            while (seg + 1 < pts.size() && walkedTo[seg] < target) ++seg;
            const float segLen = segments[seg - 1];
            const float t = segLen > 0 ? Mathf::Clamp01((target - walkedTo[seg - 1]) / segLen) : 0;
            const Vector2 p = Vector2::Lerp(pts[seg - 1], pts[seg], t);
            outX[k] = p.x, outY[k] = p.y;
        }
    }
    if (!pts.closed) {
        const Vector2 end = pts[pts.size() - 1];
        outX[n - 1] = end.x, outY[n - 1] = end.y;
    }
}

void SampleLine(const std::vector<Vector2>& in, bool closed, float xScale, SampledLine& s) {
    s.points = &in;
    s.xScale = xScale;
    s.closed = closed && in.size() > 2;
    s.walked = s.length = 0;
    // A point that is not a number makes no shape (and would poison every distance).
    s.finite = true;
#if defined(PP_WIDE_LANES)
    const bool wide = HasWideLanes();
    if (wide && !in.empty())
        s.finite = WideAllFinite(in);
    else
#endif
        for (Vector2 q : in) s.finite = s.finite && std::isfinite(q.x) && std::isfinite(q.y);
    if (in.empty() || !s.finite) {
        s.segments.clear();
        s.walkedTo.clear();
        s.sum = {};
        return;
    }
    // The line is walked twice (for its points and for the cloud); its segments are measured
    // once.
    const StrokeView view = WalkedView(in, s.closed, xScale);
    s.segments.resize(view.size() - 1);
    s.walkedTo.resize(view.size());
    float* segments = s.segments.data();
#if defined(PP_WIDE_LANES)
    if (wide) {
        WideSegments(in, xScale, segments);
        if (view.closed) segments[in.size() - 1] = Vector2::Distance(view[in.size() - 1], view[0]);
    } else
#endif
        for (size_t j = 1; j < view.size(); ++j)
            segments[j - 1] = Vector2::Distance(view[j - 1], view[j]);
    float length = 0;
    s.walkedTo[0] = 0;
    for (size_t j = 1; j < view.size(); ++j) s.walkedTo[j] = length += segments[j - 1];
    s.walked = length;
    // The length the line weighs by is walked the same way unless it is a closed line without
    // a place to go.
    s.length = view.closed == s.closed ? length : PathLength(in, s.closed, xScale);
    Resample(view, s.segments.data(), s.walkedTo.data(), length, kMatchPoints, s.x, s.y);
    // Every gesture the line is part of has its centre from this sum.
    s.sum = {};
    for (int j = 0; j < kMatchPoints; ++j) s.sum.x += s.x[j], s.sum.y += s.y[j];
}

}  // namespace pp
