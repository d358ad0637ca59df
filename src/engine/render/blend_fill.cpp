/*
 * Blends one constant colour over a rectangle of ARGB pixels in place. The colour's share is
 * multiplied out once, so each channel needs only one multiplication, an addition and a rounded
 * division by 255. SSE2, where available, takes four pixels at a time and a scalar loop with the
 * same arithmetic finishes each row.
 */
#include "engine/render/blend_fill.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pp {
namespace {

// x / 255, rounded, for x up to 255 * 255 + 127.
inline uint32_t div255(uint32_t x) {
    // The added 128 rounds to nearest: 127 gives 0 and 128 gives 1.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

}  // namespace

void BlendFillArgb(void* pixels, int pitch, int x0, int y0, int x1, int y1, uint8_t r, uint8_t g,
                   uint8_t b, uint8_t a) {
    // x1 and y1 are exclusive. Nothing is clipped to the surface, so the rectangle must already
    // lie inside it.
    if (x1 <= x0 || y1 <= y0 || a == 0) return;
    const uint32_t inv = 255u - a;
    // Memory order of ARGB8888 on a little-endian machine: B, G, R, A.
    const uint32_t add[4] = {b * uint32_t{a}, g * uint32_t{a}, r * uint32_t{a}, 255u * a};
#if defined(__SSE2__)
    const __m128i vInv = _mm_set1_epi16(static_cast<short>(inv));
    // The rounding 128 is folded in here, so blend8 leaves it out. Sums reach at most 65407, which
    // fits an unsigned 16-bit lane; the casts to short only carry the bits.
    const __m128i vAdd =
        _mm_setr_epi16(static_cast<short>(add[0] + 128), static_cast<short>(add[1] + 128),
                       static_cast<short>(add[2] + 128), static_cast<short>(add[3] + 128),
                       static_cast<short>(add[0] + 128), static_cast<short>(add[1] + 128),
                       static_cast<short>(add[2] + 128), static_cast<short>(add[3] + 128));
    const __m128i zero = _mm_setzero_si128();
    auto blend8 = [&](__m128i v) {  // two pixels as eight 16-bit channels
        v = _mm_add_epi16(_mm_mullo_epi16(v, vInv), vAdd);
        return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    };
#endif
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) +
                                                static_cast<long>(y) * pitch);
        int x = x0;
#if defined(__SSE2__)
        for (; x + 4 <= x1; x += 4) {
            __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            __m128i lo = blend8(_mm_unpacklo_epi8(p, zero));
            __m128i hi = blend8(_mm_unpackhi_epi8(p, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; x < x1; ++x) {
            uint32_t p = row[x], out = 0;
            for (int c = 0; c < 4; ++c) {
                uint32_t v = (p >> (8 * c)) & 0xFFu;
                // Colour 200 at a = 128 over 100: 100 * 127 + 25600 = 38300, which gives 150.
                out |= div255(v * inv + add[c]) << (8 * c);
            }
            row[x] = out;
        }
    }
}

}  // namespace pp
