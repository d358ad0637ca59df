/*
 * Blends a rectangle of ARGB texels onto ARGB pixels, row by row, with one of two formulas picked
 * once per call by whether the tint or fade differs from 255. Each formula exists as a scalar
 * function and, where SSE2 is available, as a vector one that handles groups of four pixels. The
 * scalar one finishes the row, so both forms must give identical results or the last columns would
 * differ visibly from the rest.
 */
#include "engine/render/blend_copy.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pp {
namespace {

// x / 255 truncated, for x up to 65025 (what SDL's generic blitter divides).
inline uint32_t copyDiv255(uint32_t x) {
    // Exact without a division: 254 gives 255 >> 8 = 0, 255 gives 256 >> 8 = 1, and 65025 gives
    // 65280 >> 8 = 255.
    return (x + 1 + (x >> 8)) >> 8;
}

uint32_t plainTexel(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    // These two exits change the result, not just the speed: shifting by 8 divides by 256, so the
    // formula below would turn an opaque 255 into 254 and would darken the target under a clear
    // texel.
    if (a == 0) return d;
    if (a == 255) return s;
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c) {
        const uint32_t sc = (s >> (8 * c)) & 0xFF, dc = (d >> (8 * c)) & 0xFF;
        const uint32_t by = c == 3 ? 255 : a;  // the alpha channel is scaled by 255/256
        // With a = 128, colour 200 over 100 gives 100 + 49 = 149, and alpha over an opaque pixel
        // gives 127 + 126 = 253. The sum stays below 256, so nothing spills into the next channel.
        out |= (((sc * by) >> 8) + ((dc * (255 - a)) >> 8)) << (8 * c);
    }
    return out;
}

uint32_t modulatedTexel(uint32_t s, uint32_t d, const uint32_t mod[4]) {
    uint32_t sc[4], out = 0;
    for (int c = 0; c < 4; ++c) sc[c] = copyDiv255(((s >> (8 * c)) & 0xFF) * mod[c]);
    const uint32_t sa = sc[3];
    for (int c = 0; c < 4; ++c) {
        const uint32_t v = c == 3 ? sa : copyDiv255(sc[c] * sa);
        // Here v is at most sa and the target's share at most 255 - sa, so the sum fits in a byte.
        // With sa = 128 an opaque target keeps alpha 128 + 127 = 255, and with sa = 0 the pixel
        // comes back unchanged, so no early exits are needed.
        out |= (v + copyDiv255((255 - sa) * ((d >> (8 * c)) & 0xFF))) << (8 * c);
    }
    return out;
}

#if defined(__SSE2__)
inline __m128i div255x8(__m128i x) {
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels as eight 16-bit channels (B, G, R, A each).
inline __m128i plain8(__m128i s, __m128i d) {
    // Copies each pixel's alpha, its fourth lane, into all four of its lanes.
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    // For values 0 to 255, flipping the low eight bits equals 255 - a.
    __m128i keep = _mm_xor_si128(a, _mm_set1_epi16(255));
    __m128i by = _mm_or_si128(a, alphaLanes);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, by), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, keep), 8));
}

inline __m128i modulated8(__m128i s, __m128i d, __m128i mod) {
    s = div255x8(_mm_mullo_epi16(s, mod));
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    // Colour channels premultiplied by the modulated alpha; the alpha channel stays.
    __m128i pre = div255x8(_mm_mullo_epi16(s, a));
    // The alpha lane takes s rather than pre, which would hold alpha multiplied by itself.
    pre = _mm_or_si128(_mm_andnot_si128(alphaLanes, pre), _mm_and_si128(alphaLanes, s));
    __m128i keep = _mm_xor_si128(a, _mm_set1_epi16(255));
    return _mm_add_epi16(pre, div255x8(_mm_mullo_epi16(d, keep)));
}
#endif

}  // namespace

void BlendCopyArgb(const ArgbPixels& target, int x, int y, const ArgbTexture& picture, int sx,
                   int sy, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const bool modulated = r != 255 || g != 255 || b != 255 || a != 255;
    const uint32_t mod[4] = {b, g, r, a};  // memory order of ARGB8888: B, G, R, A
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i vmod = _mm_setr_epi16(
        static_cast<short>(b), static_cast<short>(g), static_cast<short>(r), static_cast<short>(a),
        static_cast<short>(b), static_cast<short>(g), static_cast<short>(r), static_cast<short>(a));
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
#endif
    for (int row = 0; row < h; ++row) {
        // The pitch counts bytes and sx counts texels, so the row is found in bytes before the
        // cast.
        const auto* from =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture.pixels) +
                                              static_cast<long>(sy + row) * picture.pitch) +
            sx;
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target.pixels) +
                                               static_cast<long>(y + row) * target.pitch) +
                   x;
        int i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= w; i += 4) {
            __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
            __m128i sa = _mm_and_si128(s, alphaMask);
            if (!modulated) {
                // Clear texels leave the pixel, opaque ones replace it.
                __m128i clear = _mm_cmpeq_epi32(sa, zero);
                if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
                __m128i opaque = _mm_cmpeq_epi32(sa, alphaMask);
                if (_mm_movemask_epi8(opaque) == 0xFFFF) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), s);
                    continue;
                }
                __m128i lo = plain8(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
                __m128i hi = plain8(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
                __m128i out = _mm_packus_epi16(lo, hi);
                // In a mixed group plain8 has run on all four pixels, so the opaque and clear ones
                // are put back from s and d, matching the exits in plainTexel.
                out = _mm_or_si128(_mm_andnot_si128(opaque, out), _mm_and_si128(opaque, s));
                out = _mm_or_si128(_mm_andnot_si128(clear, out), _mm_and_si128(clear, d));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), out);
            } else {
                __m128i lo =
                    modulated8(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), vmod);
                __m128i hi =
                    modulated8(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), vmod);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(lo, hi));
            }
        }
#endif
        for (; i < w; ++i)
            to[i] = modulated ? modulatedTexel(from[i], to[i], mod) : plainTexel(from[i], to[i]);
    }
}

}  // namespace pp
