// |atan2(y, x)| four lanes at a time, for the turning of every resampled point of a stroke.
//
// The value is the one the C library's atan2f gives with glibc (up to 2.40 at least), to the
// last bit, so that the turning, and every distance built on it, does not change with the
// lanes: the argument reduction, polynomial and constants are those of the classic fdlibm
// arctangent that glibc's atan2f uses, evaluated in the same order, and zeros and very large or
// very small ratios are treated as it treats them. Inputs must be finite.
//
// The reduction, polynomial and constants come from fdlibm:
//   Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
//   Developed at SunPro, a Sun Microsystems, Inc. business.
//   Permission to use, copy, modify, and distribute this software is freely granted, provided
//   that this notice is preserved.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/gesture/float_lanes.h"

namespace pp {

typedef int32_t IntLanes __attribute__((vector_size(16)));

// |atan2(y, x)| of the F-wide lanes at y and x (F holds the floats, I as many 32-bit
// integers), into `out`. Always inlined, so that a caller compiled for wider registers
// computes it in them; vectors go in and out through memory, never as arguments, whose
// passing would depend on the registers the caller has.
template <class F, class I>
[[gnu::always_inline]] inline void AbsArcTangentsOf(const float* py, const float* px, float* out) {
    F y, x;
    std::memcpy(&y, py, sizeof y);
    std::memcpy(&x, px, sizeof x);
    const F zero = {};
    // atan of the reduction points 0.5, 1, 1.5 and infinity, in a high and a low part.
    constexpr float hi0 = 4.6364760399e-01f, hi1 = 7.8539812565e-01f, hi2 = 9.8279368877e-01f,
                    hi3 = 1.5707962513e+00f;
    constexpr float lo0 = 5.0121582440e-09f, lo1 = 3.7748947079e-08f, lo2 = 3.4473217170e-08f,
                    lo3 = 7.5497894159e-08f;
    constexpr float a0 = 3.3333334327e-01f, a1 = -2.0000000298e-01f, a2 = 1.4285714924e-01f,
                    a3 = -1.1111110449e-01f, a4 = 9.0908870101e-02f, a5 = -7.6918758452e-02f,
                    a6 = 6.6610731184e-02f, a7 = -5.8335702866e-02f, a8 = 4.9768779427e-02f,
                    a9 = -3.6531571299e-02f, a10 = 1.6285819933e-02f;
    constexpr float pi = 3.1415927410e+00f, halfPi = 1.5707963705e+00f, piLo = -8.7422776573e-08f,
                    tiny = 1.0e-30f;
    const I hx = __builtin_bit_cast(I, x), hy = __builtin_bit_cast(I, y);
    const I ix = hx & 0x7fffffff, iy = hy & 0x7fffffff;
    const F one = zero + 1.0f;

    // atan(a) of a = |y / x|, reduced by the range a lies in.
    const F a = __builtin_bit_cast(F, __builtin_bit_cast(I, y / x) & 0x7fffffff);
    const I ia = __builtin_bit_cast(I, a);
    const I r0 = ia < 0x3ee00000, r1 = ia < 0x3f300000, r2 = ia < 0x3f980000,
            r3 = ia < 0x401c0000;  // below 7/16, 11/16, 19/16, 39/16
    const F two = zero + 2.0f, onePointFive = zero + 1.5f;
    const F num = r0   ? a
                  : r1 ? two * a - one
                  : r2 ? a - one
                  : r3 ? a - onePointFive
                       : (zero - 1.0f);
    const F den = r0 ? one : r1 ? two + a : r2 ? a + one : r3 ? one + onePointFive * a : a;
    const F t = num / den;
    const F z = t * t, w = z * z;
    const F s1 =
        z * ((zero + a0) +
             w * ((zero + a2) +
                  w * ((zero + a4) + w * ((zero + a6) + w * ((zero + a8) + w * (zero + a10))))));
    const F s2 = w * ((zero + a1) +
                      w * ((zero + a3) + w * ((zero + a5) + w * ((zero + a7) + w * (zero + a9)))));
    const F hi = r1 ? (zero + hi0) : r2 ? (zero + hi1) : r3 ? (zero + hi2) : (zero + hi3);
    const F lo = r1 ? (zero + lo0) : r2 ? (zero + lo1) : r3 ? (zero + lo2) : (zero + lo3);
    F atan = r0 ? t - t * (s1 + s2) : hi - ((t * (s1 + s2) - lo) - t);
    atan = ia < 0x31000000 ? a : atan;                      // below 2^-29: a itself
    atan = ia >= 0x4c000000 ? (zero + (hi3 + lo3)) : atan;  // from 2^25 on

    // atan2 from it: ratios beyond 2^60 either way, the quadrant, zeros.
    const I k = (iy - ix) >> 23;
    const I negative = hx < 0;
    F r = k > 60 ? (zero + (halfPi + 0.5f * piLo)) : (negative & (k < -60)) ? zero : atan;
    r = negative ? (zero + pi) - (r - (zero + piLo)) : r;
    r = ix == 0 ? (zero + (halfPi + tiny)) : r;
    r = iy == 0 ? (negative ? (zero + (pi + tiny)) : zero) : r;
    std::memcpy(out, &r, sizeof r);
}

inline FloatLanes AbsArcTangentLanes(FloatLanes y, FloatLanes x) {
    float ys[kFloatLanes], xs[kFloatLanes], out[kFloatLanes];
    StoreLanes(ys, y);
    StoreLanes(xs, x);
    AbsArcTangentsOf<FloatLanes, IntLanes>(ys, xs, out);
    return LoadLanes(out);
}

}  // namespace pp
