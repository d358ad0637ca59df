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

inline IntLanes LaneBits(FloatLanes v) {
    IntLanes i;
    std::memcpy(&i, &v, sizeof i);
    return i;
}
inline FloatLanes LaneFloats(IntLanes i) {
    FloatLanes v;
    std::memcpy(&v, &i, sizeof v);
    return v;
}

inline FloatLanes AbsArcTangentLanes(FloatLanes y, FloatLanes x) {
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
    const IntLanes hx = LaneBits(x), hy = LaneBits(y);
    const IntLanes ix = hx & 0x7fffffff, iy = hy & 0x7fffffff;
    const FloatLanes zero = SplatLanes(0), one = SplatLanes(1);

    // atan(a) of a = |y / x|, reduced by the range a lies in.
    const FloatLanes a = LaneFloats(LaneBits(y / x) & 0x7fffffff);
    const IntLanes ia = LaneBits(a);
    const IntLanes r0 = ia < 0x3ee00000, r1 = ia < 0x3f300000, r2 = ia < 0x3f980000,
                   r3 = ia < 0x401c0000;  // below 7/16, 11/16, 19/16, 39/16
    const FloatLanes two = SplatLanes(2), onePointFive = SplatLanes(1.5f);
    const FloatLanes num = r0   ? a
                           : r1 ? two * a - one
                           : r2 ? a - one
                           : r3 ? a - onePointFive
                                : SplatLanes(-1);
    const FloatLanes den = r0 ? one : r1 ? two + a : r2 ? a + one : r3 ? one + onePointFive * a : a;
    const FloatLanes t = num / den;
    const FloatLanes z = t * t, w = z * z;
    const FloatLanes s1 =
        z * (SplatLanes(a0) +
             w * (SplatLanes(a2) +
                  w * (SplatLanes(a4) +
                       w * (SplatLanes(a6) + w * (SplatLanes(a8) + w * SplatLanes(a10))))));
    const FloatLanes s2 =
        w *
        (SplatLanes(a1) +
         w * (SplatLanes(a3) + w * (SplatLanes(a5) + w * (SplatLanes(a7) + w * SplatLanes(a9)))));
    const FloatLanes hi = r1   ? SplatLanes(hi0)
                          : r2 ? SplatLanes(hi1)
                          : r3 ? SplatLanes(hi2)
                               : SplatLanes(hi3);
    const FloatLanes lo = r1   ? SplatLanes(lo0)
                          : r2 ? SplatLanes(lo1)
                          : r3 ? SplatLanes(lo2)
                               : SplatLanes(lo3);
    FloatLanes atan = r0 ? t - t * (s1 + s2) : hi - ((t * (s1 + s2) - lo) - t);
    atan = ia < 0x31000000 ? a : atan;                       // below 2^-29: a itself
    atan = ia >= 0x4c000000 ? SplatLanes(hi3 + lo3) : atan;  // from 2^25 on

    // atan2 from it: ratios beyond 2^60 either way, the quadrant, zeros.
    const IntLanes k = (iy - ix) >> 23;
    const IntLanes negative = hx < 0;
    FloatLanes r = k > 60 ? SplatLanes(halfPi + 0.5f * piLo) : (negative & (k < -60)) ? zero : atan;
    r = negative ? SplatLanes(pi) - (r - SplatLanes(piLo)) : r;
    r = ix == 0 ? SplatLanes(halfPi + tiny) : r;
    r = iy == 0 ? (negative ? SplatLanes(pi + tiny) : zero) : r;
    return r;
}

}  // namespace pp
