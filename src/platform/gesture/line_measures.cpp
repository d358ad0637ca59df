/*
 * Measures what the gesture distance needs at each resampled point of a line, scales raw points
 * into normalised ones, and sorts chord directions into sectors. MeasurePoints starts from
 * positions already in the first kMatchPoints entries of the forward track and derives the
 * tangents first, because the reverse track, the energies and the unit-tangent flag are built from
 * them. MeasurePoints, NormalisePoints and CloudDirections ask HasWideLanes at run time and hand
 * over to an eight-lane twin where one is built in, else they run a scalar path. A change to one
 * path needs the same change in the other. No state is kept between calls; results go into the
 * caller's line, measures and arrays.
 */
#include "platform/gesture/line_measures.h"

#include <algorithm>
#include <cmath>

#include "platform/gesture/arc_tangent_lanes.h"
#include "platform/gesture/float_lanes.h"
#include "platform/gesture/wide_lanes.h"

namespace pp {
namespace {

// The point measures one point at a time (the turning four at a time).
void NarrowMeasurePoints(MatchLine& l, float w, PointMeasures& m) {
    constexpr int n = kMatchPoints;
    MatchTrack& f = l.forward;
    Tangents(f.x, f.y, n, l.closed, f.tx, f.ty);
    Vector2 p[n];
    // TurnAngles, sqrMagnitude and magnitude work on vectors, so the two coordinate arrays are
    // paired up here once.
    for (int j = 0; j < n; ++j) p[j] = {f.x[j], f.y[j]};
    TurnAngles(p, n, l.closed, m.turn);
    m.step[0] = Vector2::Distance(p[n - 1], p[0]);
    for (int j = 1; j < n; ++j) m.step[j] = Vector2::Distance(p[j - 1], p[j]);
    // Only a closed line is read from other start points, so only its tracks are written
    // out twice.
    const int runs = l.closed ? 2 : 1;
    // The first run copies the forward track onto itself, which is harmless, and the second
    // repeats it at j + n. Reading through `at` keeps the source within the first run. The reverse
    // track takes point n - 1 - at, with its tangent negated because the line is travelled the
    // other way.
    for (int j = 0; j < runs * n; ++j) {
        int at = j % n, r = n - 1 - at;
        f.x[j] = f.x[at];
        f.y[j] = f.y[at];
        f.tx[j] = f.tx[at];
        f.ty[j] = f.ty[at];
        l.reverse.x[j] = f.x[r];
        l.reverse.y[j] = f.y[r];
        l.reverse.tx[j] = -f.tx[r];
        l.reverse.ty[j] = -f.ty[r];
    }
    m.unitTangents = true;
    for (int j = 0; j < n; ++j) {
        const float tangent = f.tx[j] * f.tx[j] + f.ty[j] * f.ty[j];
        m.energy[j] = p[j].sqrMagnitude() + w * tangent;
        l.radius[j] = p[j].magnitude();
        // One tangent whose squared length is off by 1e-3 or more clears the flag for the whole
        // line; a zero tangent, from neighbours that coincide, does so too.
        m.unitTangents = m.unitTangents && std::fabs(tangent - 1) < 1e-3f;
    }
}

#if defined(PP_WIDE_LANES)
// AbsArcTangentsOf is a template over vector types; these are eight floats and eight 32-bit
// integers, one 32-byte register each.
typedef float WideFloats __attribute__((vector_size(32)));
typedef int32_t WideInts __attribute__((vector_size(32)));

// The same eight points at a time, each with the same operations.
PP_WIDE_TARGET void WideMeasurePoints(MatchLine& l, float w, PointMeasures& m) {
    constexpr int n = kMatchPoints, kWide = 8, kPad = kTurnSpan;
    // With n a multiple of eight the main loop needs no scalar tail, and the mirrored blocks of
    // the reverse track tile it exactly.
    static_assert(n % kWide == 0 && n > 2 * kPad, "the points fill whole vectors");
    MatchTrack& f = l.forward;
    // The points with kPad more either side: round the loop of a closed line, else the end
    // points once more (the chords at an end of an open line are shorter).
    alignas(32) float x[n + 2 * kPad], y[n + 2 * kPad];
    std::copy(f.x, f.x + n, x + kPad);
    std::copy(f.y, f.y + n, y + kPad);
    // The padding lets every block load its neighbours up to kTurnSpan away without testing for
    // the ends. With a span of 2, a closed line gets points n - 2 and n - 1 in front and points 0
    // and 1 behind.
    for (int k = 0; k < kPad; ++k) {
        x[k] = l.closed ? f.x[n - kPad + k] : f.x[0];
        y[k] = l.closed ? f.y[n - kPad + k] : f.y[0];
        x[n + kPad + k] = l.closed ? f.x[k] : f.x[n - 1];
        y[n + kPad + k] = l.closed ? f.y[k] : f.y[n - 1];
    }
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1), tiny = _mm256_set1_ps(1e-5f),
                 unitGap = _mm256_set1_ps(1e-3f), wv = _mm256_set1_ps(w),
                 sign = _mm256_set1_ps(-0.0f);
    const __m256i backwards = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    // Starts with all bits set and is ANDed with each block's test, so a lane stays set only while
    // every tangent it has seen is of unit length.
    __m256 unit = _mm256_castsi256_ps(_mm256_set1_epi32(-1));
    for (int i = 0; i < n; i += kWide) {
        const float* px = x + kPad + i;
        const float* py = y + kPad + i;
        const __m256 cx = _mm256_loadu_ps(px), cy = _mm256_loadu_ps(py);
        const __m256 bx = _mm256_loadu_ps(px - 1), by = _mm256_loadu_ps(py - 1);
        // The tangent: the chord from the point before to the point after, made a unit vector.
        const __m256 dx = _mm256_sub_ps(_mm256_loadu_ps(px + 1), bx),
                     dy = _mm256_sub_ps(_mm256_loadu_ps(py + 1), by);
        const __m256 length =
            _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(dx, dx), _mm256_mul_ps(dy, dy)));
        // The mask is ANDed over the quotient, so a chord of 1e-5 or shorter gives a tangent of
        // exactly 0, and the NaN of 0 / 0 never reaches the track.
        const __m256 some = _mm256_cmp_ps(length, tiny, _CMP_GT_OQ);
        const __m256 tx = _mm256_and_ps(some, _mm256_div_ps(dx, length)),
                     ty = _mm256_and_ps(some, _mm256_div_ps(dy, length));
        _mm256_storeu_ps(f.tx + i, tx);
        _mm256_storeu_ps(f.ty + i, ty);
        // The turning between the chords from kTurnSpan points before and to kTurnSpan after.
        const __m256 inX = _mm256_sub_ps(cx, _mm256_loadu_ps(px - kTurnSpan)),
                     inY = _mm256_sub_ps(cy, _mm256_loadu_ps(py - kTurnSpan));
        const __m256 outX = _mm256_sub_ps(_mm256_loadu_ps(px + kTurnSpan), cx),
                     outY = _mm256_sub_ps(_mm256_loadu_ps(py + kTurnSpan), cy);
        alignas(32) float cross[kWide], dot[kWide], angle[kWide];
        const __m256 c = _mm256_sub_ps(_mm256_mul_ps(inX, outY), _mm256_mul_ps(inY, outX)),
                     d = _mm256_add_ps(_mm256_mul_ps(inX, outX), _mm256_mul_ps(inY, outY));
        _mm256_store_ps(cross, c);
        _mm256_store_ps(dot, d);
        AbsArcTangentsOf<WideFloats, WideInts>(cross, dot, angle);
        // Where cross and dot are both 0 a chord has no length and there is no angle to measure;
        // those lanes are set to 0 whatever the arc tangent returned.
        const __m256 none =
            _mm256_and_ps(_mm256_cmp_ps(c, zero, _CMP_EQ_OQ), _mm256_cmp_ps(d, zero, _CMP_EQ_OQ));
        _mm256_storeu_ps(m.turn + i, _mm256_andnot_ps(none, _mm256_load_ps(angle)));
        // The step from the point before (for the first: the last of a closed line, else itself).
        const __m256 sx = _mm256_sub_ps(bx, cx), sy = _mm256_sub_ps(by, cy);
        _mm256_storeu_ps(m.step + i, _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(sx, sx),
                                                                  _mm256_mul_ps(sy, sy))));
        const __m256 squares = _mm256_add_ps(_mm256_mul_ps(cx, cx), _mm256_mul_ps(cy, cy));
        const __m256 tangents = _mm256_add_ps(_mm256_mul_ps(tx, tx), _mm256_mul_ps(ty, ty));
        _mm256_storeu_ps(m.energy + i, _mm256_add_ps(squares, _mm256_mul_ps(wv, tangents)));
        _mm256_storeu_ps(l.radius + i, _mm256_sqrt_ps(squares));
        // -0.0f has only the sign bit set, so clearing that bit gives the absolute value; the same
        // constant flips signs by XOR further down.
        const __m256 gap = _mm256_andnot_ps(sign, _mm256_sub_ps(tangents, one));
        unit = _mm256_and_ps(unit, _mm256_cmp_ps(gap, unitGap, _CMP_LT_OQ));
        // The reverse track: these points, last first, at the mirrored place.
        const int r = n - kWide - i;
        // Block i lands at n - 8 - i with its lanes turned round, so point 0, lane 0 of the first
        // block, ends up at n - 1.
        _mm256_storeu_ps(l.reverse.x + r, _mm256_permutevar8x32_ps(cx, backwards));
        _mm256_storeu_ps(l.reverse.y + r, _mm256_permutevar8x32_ps(cy, backwards));
        _mm256_storeu_ps(l.reverse.tx + r,
                         _mm256_xor_ps(sign, _mm256_permutevar8x32_ps(tx, backwards)));
        _mm256_storeu_ps(l.reverse.ty + r,
                         _mm256_xor_ps(sign, _mm256_permutevar8x32_ps(ty, backwards)));
    }
    // The mask has one bit per lane, so 0xff means that none of the eight lanes ever failed.
    m.unitTangents = _mm256_movemask_ps(unit) == 0xff;
    if (l.closed)
        for (MatchTrack* t : {&l.forward, &l.reverse}) {
            // The second run can be copied only after the loop, because the reverse track is
            // filled from its end towards its start.
            std::copy(t->x, t->x + n, t->x + n);
            std::copy(t->y, t->y + n, t->y + n);
            std::copy(t->tx, t->tx + n, t->tx + n);
            std::copy(t->ty, t->ty + n, t->ty + n);
        }
}

// Works in place because each block is loaded before its results are stored and no point depends
// on another. For n = 20 two blocks cover points 0 to 15 and the scalar loop the last four. The
// radius must not be 0, since it divides every coordinate.
PP_WIDE_TARGET void WideNormalisePoints(const float* x, const float* y, int n, Vector2 centre,
                                        float kx, float ky, float radius, float* nx, float* ny) {
    constexpr int kWide = 8;
    const __m256 cx = _mm256_set1_ps(centre.x), cy = _mm256_set1_ps(centre.y),
                 sx = _mm256_set1_ps(kx), sy = _mm256_set1_ps(ky), r = _mm256_set1_ps(radius);
    int j = 0;
    for (; j + kWide <= n; j += kWide) {
        const __m256 px = _mm256_loadu_ps(x + j), py = _mm256_loadu_ps(y + j);
        _mm256_storeu_ps(nx + j, _mm256_div_ps(_mm256_mul_ps(_mm256_sub_ps(px, cx), sx), r));
        _mm256_storeu_ps(ny + j, _mm256_div_ps(_mm256_mul_ps(_mm256_sub_ps(py, cy), sy), r));
    }
    for (; j < n; ++j) {
        nx[j] = (x[j] - centre.x) * kx / radius;
        ny[j] = (y[j] - centre.y) * ky / radius;
    }
}

// yes where `when` is set, else no.
PP_WIDE_TARGET inline __m256i PickLanes(__m256 when, __m256i yes, __m256i no) {
    // The blend looks only at the top bit of each lane, which a comparison mask sets or clears
    // along with the rest. The casts reinterpret bits and convert nothing.
    return _mm256_castps_si256(
        _mm256_blendv_ps(_mm256_castsi256_ps(no), _mm256_castsi256_ps(yes), when));
}

// The sector of eight directions at once, from the same comparisons as TurnSector.
PP_WIDE_TARGET __m256i WideTurnSector(__m256 u, __m256 v) {
    const __m256 minusU = _mm256_xor_ps(u, _mm256_set1_ps(-0.0f)),
                 minusV = _mm256_xor_ps(v, _mm256_set1_ps(-0.0f)), zero = _mm256_setzero_ps();
    const __m256 up = _mm256_cmp_ps(v, zero, _CMP_GE_OQ),
                 right = _mm256_cmp_ps(u, zero, _CMP_GE_OQ);
    // One vector per possible answer, 0 to 7 for the sectors and the last for a zero vector, so
    // that picking a sector is only blending.
    __m256i s[kCloudTurnSectors + 1];
    for (int k = 0; k <= kCloudTurnSectors; ++k) s[k] = _mm256_set1_epi32(k);
    // The innermost pick is the last resort of the scalar chain: a lane gets 7 only if it fails
    // the three tests outside it. The order of nesting must therefore match the order of the
    // conditions in TurnSector.
    const __m256i upper = PickLanes(
        _mm256_cmp_ps(u, v, _CMP_GE_OQ), s[4],
        PickLanes(right, s[5], PickLanes(_mm256_cmp_ps(minusU, v, _CMP_LE_OQ), s[6], s[7])));
    const __m256i lower = PickLanes(
        _mm256_cmp_ps(u, minusV, _CMP_GE_OQ), s[3],
        PickLanes(right, s[2], PickLanes(_mm256_cmp_ps(minusU, minusV, _CMP_LE_OQ), s[1], s[0])));
    const __m256 size = _mm256_add_ps(_mm256_mul_ps(u, u), _mm256_mul_ps(v, v));
    return PickLanes(_mm256_cmp_ps(size, _mm256_set1_ps(0.25f), _CMP_LT_OQ), s[kCloudTurnSectors],
                     PickLanes(up, upper, lower));
}

// Full blocks go through WideTurnSector and the remaining points through TurnSector, so both must
// agree on the sectors.
PP_WIDE_TARGET void WideCloudDirections(const float* dx, const float* dy, int n, float* u, float* v,
                                        unsigned char* sector) {
    constexpr int kWide = 8;
    const __m256 tiny = _mm256_set1_ps(1e-5f), two = _mm256_set1_ps(2);
    int j = 0;
    for (; j + kWide <= n; j += kWide) {
        const __m256 x = _mm256_loadu_ps(dx + j), y = _mm256_loadu_ps(dy + j);
        const __m256 length =
            _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(x, x), _mm256_mul_ps(y, y)));
        const __m256 some = _mm256_cmp_ps(length, tiny, _CMP_GT_OQ);
        const __m256 tx = _mm256_and_ps(some, _mm256_div_ps(x, length)),
                     ty = _mm256_and_ps(some, _mm256_div_ps(y, length));
        // The doubled angle comes from cos 2a = x² - y² and sin 2a = 2xy, without trigonometry.
        // The tangents (0.6, 0.8) and (-0.6, -0.8) both give (-0.28, 0.96), which falls in sector
        // 6.
        const __m256 cu = _mm256_sub_ps(_mm256_mul_ps(tx, tx), _mm256_mul_ps(ty, ty)),
                     cv = _mm256_mul_ps(_mm256_mul_ps(two, tx), ty);
        _mm256_storeu_ps(u + j, cu);
        _mm256_storeu_ps(v + j, cv);
        // The sectors are computed as 32-bit integers but kept as bytes, so they are stored here
        // and narrowed one by one.
        alignas(32) int sectors[kWide];
        _mm256_store_si256(reinterpret_cast<__m256i*>(sectors), WideTurnSector(cu, cv));
        for (int l = 0; l < kWide; ++l) sector[j + l] = static_cast<unsigned char>(sectors[l]);
    }
    for (; j < n; ++j) {
        const Vector2 t = Vector2{dx[j], dy[j]}.normalized();
        u[j] = t.x * t.x - t.y * t.y;
        v[j] = 2 * t.x * t.y;
        sector[j] = TurnSector(u[j], v[j]);
    }
}
#endif

}  // namespace

// Sectors are 45 degrees wide and count up from -pi: 0 to 3 lie below the u axis, 4 to 7 above.
// For (-0.6, -0.8), `up` and `right` are false, u >= -v fails and -u <= -v holds, so the sector is
// 1, from -135 to -90 degrees.
unsigned char TurnSector(float u, float v) {
    static_assert(kCloudTurnSectors == 8, "the sectors are told apart by comparisons");
    // A direction on the border of two sectors may go to either. Every comparison is made and
    // the sector picked from them, without branches to mispredict.
    const bool up = v >= 0, right = u >= 0;
    const int upper = u >= v ? 4 : right ? 5 : -u <= v ? 6 : 7;
    const int lower = u >= -v ? 3 : right ? 2 : -u <= -v ? 1 : 0;
    const int sector = up ? upper : lower;
    // The directions from CloudDirections have length 1 or 0, so any bound well between the two
    // tells a zero vector apart in spite of rounding.
    return static_cast<unsigned char>(u * u + v * v < 0.25f ? kCloudTurnSectors : sector);
}

void NormalisePoints(const float* x, const float* y, int n, Vector2 centre, float kx, float ky,
                     float radius, float* nx, float* ny) {
#if defined(PP_WIDE_LANES)
    // The wide twin is compiled for instructions the processor may not have, so it may be called
    // only after this test.
    if (HasWideLanes()) return WideNormalisePoints(x, y, n, centre, kx, ky, radius, nx, ny);
#endif
    for (int j = 0; j < n; ++j) {
        nx[j] = (x[j] - centre.x) * kx / radius;
        ny[j] = (y[j] - centre.y) * ky / radius;
    }
}

void CloudDirections(const float* dx, const float* dy, int n, float* u, float* v,
                     unsigned char* sector) {
#if defined(PP_WIDE_LANES)
    if (HasWideLanes()) return WideCloudDirections(dx, dy, n, u, v, sector);
#endif
    for (int j = 0; j < n; ++j) {
        const Vector2 t = Vector2{dx[j], dy[j]}.normalized();
        // A chord of no length has a zero tangent, which makes u and v 0 and the sector
        // kCloudTurnSectors.
        u[j] = t.x * t.x - t.y * t.y;
        v[j] = 2 * t.x * t.y;
        sector[j] = TurnSector(u[j], v[j]);
    }
}

// The output arrays must not overlap the positions, since point i + 1 still reads position i after
// tangent i is written.
void Tangents(const float* x, const float* y, int n, bool closed, float* tx, float* ty) {
    for (int i = 0; i < n; ++i) {
        int a = i - 1, b = i + 1;
        if (a < 0) a = closed ? n - 1 : 0;
        if (b >= n) b = closed ? 0 : n - 1;
        const Vector2 t = Vector2{x[b] - x[a], y[b] - y[a]}.normalized();
        tx[i] = t.x, ty[i] = t.y;
    }
}

// The angles are taken four at a time (AbsArcTangentLanes, the same values as std::atan2).
void TurnAngles(const Vector2* p, int n, bool closed, float* turn, bool endsOnly) {
    // kMatchPoints rounded up to whole vectors, so a line of up to kMatchPoints points fits
    // together with its padding.
    constexpr int kRoom = (kMatchPoints + kFloatLanes - 1) / kFloatLanes * kFloatLanes;
    alignas(16) float crosses[kRoom], dots[kRoom], angles[kRoom];
    int at[kRoom];  // the point each angle is of
    int count = 0;
    for (int i = 0; i < n && count < kRoom; ++i) {
        // Jumps over the middle once the first kTurnSpan points are done: with n = 10 and a span
        // of 2, points 0, 1, 8 and 9 are measured. Entries of `turn` for skipped points keep what
        // they held.
        if (endsOnly && i == kTurnSpan && n - kTurnSpan > i) i = n - kTurnSpan;
        int a = i - kTurnSpan, b = i + kTurnSpan;
        if (closed) {
            // Adding n first keeps the remainder from going negative: with n = 10, point 0 looks
            // back to point 8, and point 9 looks ahead to point 1.
            a = (a + n) % n;
            b %= n;
        } else {
            // At the very ends of an open line one chord shrinks to nothing, so cross and dot are
            // both 0 and the turn there is 0.
            a = std::max(a, 0);
            b = std::min(b, n - 1);
        }
        Vector2 in = p[i] - p[a], out = p[b] - p[i];
        // Cross and dot carry the same factor, the product of the chord lengths, so the chords
        // need no normalising. Chords (2, 0) and (0, 2) give cross 4 and dot 0, a turn of pi / 2.
        crosses[count] = in.x * out.y - in.y * out.x;
        dots[count] = in.x * out.x + in.y * out.y;
        at[count++] = i;
    }
    const int padded = (count + kFloatLanes - 1) / kFloatLanes * kFloatLanes;
    // The last vector is loaded whole, so its spare lanes are given zeros rather than
    // uninitialised values; their angles are not copied out.
    std::fill(crosses + count, crosses + padded, 0.0f);
    std::fill(dots + count, dots + padded, 0.0f);
    const FloatLanes zero = SplatLanes(0);
    for (int j = 0; j < padded; j += kFloatLanes) {
        const FloatLanes cross = LoadLanes(crosses + j), dot = LoadLanes(dots + j);
        const FloatLanes angle = AbsArcTangentLanes(cross, dot);
        StoreLanes(angles + j, ((cross == zero) & (dot == zero)) ? zero : angle);
    }
    // `at` sends each angle back to its own point, as the angles lie packed together when the
    // middle was skipped.
    for (int j = 0; j < count; ++j) turn[at[j]] = angles[j];
}

// Overwrites the line's tangents, reverse track and radii along with `out`. The tracks of a closed
// line need room for 2 * kMatchPoints entries, as both runs are written.
void MeasurePoints(MatchLine& line, float w, PointMeasures& out) {
#if defined(PP_WIDE_LANES)
    if (HasWideLanes()) return WideMeasurePoints(line, w, out);
#endif
    NarrowMeasurePoints(line, w, out);
}

}  // namespace pp
