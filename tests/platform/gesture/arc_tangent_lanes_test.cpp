// The four-lane |atan2| behind the turning of a stroke against the C library's atan2f: the same
// to the last bit where the library's is fdlibm's (glibc up to 2.40), within an ulp elsewhere;
// the eight-lane form the same as the four-lane one to the last bit.
#include "platform/gesture/arc_tangent_lanes.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gesture/wide_lanes.h"

namespace pp {
namespace {

#if defined(__GLIBC__) && __GLIBC__ == 2 && __GLIBC_MINOR__ <= 40
constexpr int kUlpsAllowed = 0;
#else
constexpr int kUlpsAllowed = 1;
#endif

struct Pair {
    float y, x;
};

float Nudged(float f, int ulps) {
    return std::bit_cast<float>(std::bit_cast<int32_t>(f) + ulps);
}

#if defined(PP_WIDE_LANES)
typedef float EightFloats __attribute__((vector_size(32)));
typedef int32_t EightInts __attribute__((vector_size(32)));
PP_WIDE_TARGET void EightArcTangents(const float* y, const float* x, float* out) {
    AbsArcTangentsOf<EightFloats, EightInts>(y, x, out);
}
#endif

// The eight-lane form, where the processor has it, gives the four-lane form's bits.
void ExpectEightLanesLikeFour(const std::vector<Pair>& pairs) {
#if defined(PP_WIDE_LANES)
    if (!HasWideLanes()) return;
    int differ = 0;
    for (size_t i = 0; i + 8 <= pairs.size(); i += 8) {
        float y[8], x[8], eight[8];
        for (int l = 0; l < 8; ++l) y[l] = pairs[i + l].y, x[l] = pairs[i + l].x;
        EightArcTangents(y, x, eight);
        for (int half = 0; half < 8; half += kFloatLanes) {
            const FloatLanes four = AbsArcTangentLanes(LoadLanes(y + half), LoadLanes(x + half));
            for (int l = 0; l < kFloatLanes; ++l)
                if (std::bit_cast<uint32_t>(four[l]) != std::bit_cast<uint32_t>(eight[half + l]) &&
                    ++differ <= 10)
                    ADD_FAILURE() << "eight lanes, atan2(" << std::hexfloat << y[half + l] << ", "
                                  << x[half + l] << "): " << eight[half + l] << " against "
                                  << four[l];
        }
    }
    EXPECT_EQ(differ, 0);
#else
    (void)pairs;
#endif
}

void ExpectLikeTheLibrary(const std::vector<Pair>& pairs) {
    ExpectEightLanesLikeFour(pairs);
    int wrong = 0;
    for (size_t i = 0; i < pairs.size(); i += kFloatLanes) {
        float y[kFloatLanes] = {}, x[kFloatLanes] = {};
        for (int l = 0; l < kFloatLanes && i + l < pairs.size(); ++l)
            y[l] = pairs[i + l].y, x[l] = pairs[i + l].x;
        const FloatLanes got = AbsArcTangentLanes(LoadLanes(y), LoadLanes(x));
        for (int l = 0; l < kFloatLanes && i + l < pairs.size(); ++l) {
            if (y[l] == 0 && x[l] == 0) continue;  // the caller makes those 0
            const float want = std::fabs(std::atan2(y[l], x[l]));
            const int ulps =
                std::abs(std::bit_cast<int32_t>(got[l]) - std::bit_cast<int32_t>(want));
            if (ulps > kUlpsAllowed && ++wrong <= 10)
                ADD_FAILURE() << "atan2(" << std::hexfloat << y[l] << ", " << x[l]
                              << "): " << got[l] << " against " << want;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(ArcTangentLanes, ZerosSignsAndTheEdgesOfEveryRange) {
    std::vector<Pair> pairs;
    const float xs[] = {1, -1, 0.3f, -0.3f, 0.0f, -0.0f, 1e-38f, -1e-38f, 1e-45f, 3e38f, -3e38f};
    const float ys[] = {0.0f, -0.0f, 1, -1, 1e-45f, -1e-20f, 1e-30f, 2e19f, 3e38f, -3e38f};
    for (float x : xs)
        for (float y : ys) pairs.push_back({y, x});
    // Ratios at the edges of the argument reduction (7/16, 11/16, 19/16, 39/16), of the
    // polynomial alone (2^-29) and of the constant (2^25), a few ulps either side, both ways up.
    const float edges[] = {0.4375f, 0.6875f, 1.1875f, 2.4375f, 1.0f, 0x1p-29f, 0x1p25f};
    for (float e : edges)
        for (int u = -3; u <= 3; ++u)
            for (float x : {1.0f, -1.0f, 0.7f, -3.0f}) {
                const float r = Nudged(e, u);
                pairs.push_back({r * x, x});
                pairs.push_back({-r * x, x});
            }
    // Ratios beyond 2^60 and below 2^-60 take their own branches.
    for (float big : {0x1p61f, 0x1p70f, 0x1p100f})
        for (float x : {1.0f, -1.0f, 1e-10f, -1e-10f}) {
            pairs.push_back({big * x, x});
            pairs.push_back({x, big * x});
            pairs.push_back({-x, big});
            pairs.push_back({x, -big});
        }
    ExpectLikeTheLibrary(pairs);
}

TEST(ArcTangentLanes, RandomChordsAndRandomBits) {
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> chord(-0.3f, 0.3f);
    std::uniform_int_distribution<uint32_t> any(0, 0x7f7fffff);  // finite magnitudes
    std::vector<Pair> pairs;
    for (int i = 0; i < 400000; ++i) pairs.push_back({chord(rng), chord(rng)});
    for (int i = 0; i < 400000; ++i) {
        float y = std::bit_cast<float>(any(rng)), x = std::bit_cast<float>(any(rng));
        pairs.push_back({rng() % 2 ? y : -y, rng() % 2 ? x : -x});
    }
    ExpectLikeTheLibrary(pairs);
}

}  // namespace
}  // namespace pp
