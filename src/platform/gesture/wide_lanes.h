// Eight floats to a vector register (AVX2), for the recogniser's busiest loops on processors
// that have them. A function using them is compiled for AVX2 alone (a target attribute; not FMA,
// so every lane rounds exactly as a single float does) and is called only when HasWideLanes()
// says the processor runs it; the four-lane form beside it serves every other processor. Both
// forms give the same results to the last bit.
#pragma once

namespace pp {

// True when the eight-lane forms are used: the processor has AVX2 and they are not turned off.
bool HasWideLanes();
// Turns the eight-lane forms off or back on (where the processor has them), to compare the two
// forms or time the four-lane one; returns the previous setting.
bool UseWideLanes(bool on);

}  // namespace pp

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__)) && \
    (defined(__GNUC__) || defined(__clang__))
#define PP_WIDE_LANES 1
#include <immintrin.h>

#define PP_WIDE_TARGET __attribute__((target("avx2")))

namespace pp {

// a < 0 ? -a : a and a < b ? b : a, lane by lane, as AbsLanes and MaxLanes pick them.
PP_WIDE_TARGET inline __m256 WideAbs(__m256 a) {
    const __m256 negative = _mm256_cmp_ps(a, _mm256_setzero_ps(), _CMP_LT_OQ);
    return _mm256_blendv_ps(a, _mm256_xor_ps(a, _mm256_set1_ps(-0.0f)), negative);
}
PP_WIDE_TARGET inline __m256 WideMax(__m256 a, __m256 b) {
    return _mm256_blendv_ps(a, b, _mm256_cmp_ps(a, b, _CMP_LT_OQ));
}

// The least of the eight lanes.
PP_WIDE_TARGET inline float WideMin(__m256 v) {
    __m128 m = _mm_min_ps(_mm256_castps256_ps128(v), _mm256_extractf128_ps(v, 1));
    m = _mm_min_ps(m, _mm_movehl_ps(m, m));
    m = _mm_min_ss(m, _mm_shuffle_ps(m, m, 1));
    return _mm_cvtss_f32(m);
}

}  // namespace pp

#endif
