// A gesture made of lines sampled once for several gestures is the gesture PrepareGesture makes
// of the same lines, to the last bit.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gesture/gesture_matcher.h"
#include "support/random_strokes.h"

namespace pp {
namespace {

using Group = std::vector<std::vector<Vector2>>;

TEST(SampledLines, EveryTailOfAGroupIsThePreparedGestureOfItsStrokes) {
    std::mt19937 rng(3);
    std::vector<MatchGesture> references;
    // Each reference has two lines while the groups have one to five, so the distances below cover
    // both equal and unequal line counts.
    for (int i = 0; i < 8; ++i) references.push_back(PrepareGesture(RandomStrokes(rng, 2, 0, 40)));
    for (int trial = 0; trial < 30; ++trial) {
        Group group = RandomStrokes(rng, 1 + trial % 5, 0, 40);  // some empty or a dot
        // Trial 7 has three strokes, so tails 1 and 2 leave the NaN out and only tail 3 takes it
        // in.
        if (trial == 7) group[0][0].x = std::numeric_limits<float>::quiet_NaN();
        // PrepareSampled gets no aspect, so the stretch must already be in the samples.
        const float aspect = trial % 3 == 0 ? 2.5f : 1;
        std::vector<SampledLine> sampled(group.size());
        for (size_t i = 0; i < group.size(); ++i) SampleLine(group[i], false, aspect, sampled[i]);
        // Tail 1 is the last stroke alone and the longest tail is the whole group; all of them
        // reuse the samples made once above.
        for (size_t n = 1; n <= group.size(); ++n) {
            MatchGesture shared, alone;
            PrepareSampled(std::span(sampled).last(n), {}, shared);
            PrepareGesture(std::span(group).last(n), {}, {}, aspect, alone);
            ASSERT_EQ(shared.valid, alone.valid) << "trial " << trial << " tail " << n;
            ASSERT_EQ(shared.lines.size(), alone.lines.size());
            for (const MatchGesture& r : references) {
                // Comparing bits lets equal infinities or NaNs match and tells 0 from -0, which
                // comparing floats would not.
                EXPECT_EQ(std::bit_cast<uint32_t>(GestureDistance(shared, r)),
                          std::bit_cast<uint32_t>(GestureDistance(alone, r)))
                    << "trial " << trial << " tail " << n;
                EXPECT_EQ(std::bit_cast<uint32_t>(GestureDistance(r, shared)),
                          std::bit_cast<uint32_t>(GestureDistance(r, alone)))
                    << "trial " << trial << " tail " << n << ", as the pattern";
            }
        }
    }
}

}  // namespace
}  // namespace pp
