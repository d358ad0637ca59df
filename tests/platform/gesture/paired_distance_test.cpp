// The bounds of warping each pair of lines only let the paired distance stop earlier: pairings
// are tried in the order of those bounds and given up once they cannot win, so a bound that was
// too high, or a pairing given up too soon, would show as a distance that differs from the one
// measured without them.
#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gesture/gesture_bound.h"
#include "platform/gesture/gesture_matcher.h"
#include "support/random_strokes.h"

namespace pp {
namespace {

uint32_t DistanceBits(float f) {
    return std::bit_cast<uint32_t>(f);
}

TEST(PairedDistance, WarpBoundsChangeNoDistanceAtAnyCutoff) {
    std::mt19937 rng(23);
    constexpr float kNoCutoff = std::numeric_limits<float>::infinity();
    // One to four lines; some patterns closed (no warp bound for those lines), some drawings
    // the same strokes as the pattern with a little noise, so that the right pairing is near.
    for (int lines = 1; lines <= 4; ++lines)
        for (int trial = 0; trial < 30; ++trial) {
            const auto strokes = RandomStrokes(rng, lines, 6, 40);
            std::vector<bool> closed(strokes.size(), false);
            if (trial % 3 == 0) closed[trial % lines] = true;
            const MatchGesture pattern = PrepareGesture(strokes, closed);
            const PatternBound bound = PrepareBound(pattern);
            auto drawnStrokes = trial % 2 ? RandomStrokes(rng, lines, 6, 40) : strokes;
            std::normal_distribution<float> jitter(0, 0.01f);
            for (auto& line : drawnStrokes)
                for (Vector2& p : line) p += Vector2{jitter(rng), jitter(rng)};
            const MatchGesture drawn = PrepareGesture(drawnStrokes);
            std::vector<WarpBound> rest(2 * lines * lines);
            PairedLowerBound(drawn, pattern, bound, 0, {}, rest.data());
            const float full = GestureDistance(drawn, pattern);
            ASSERT_LT(full, kNoCutoff);
            for (float cutoff : {kNoCutoff, full * 1.01f, full, full * 0.99f}) {
                const float plain = GestureDistance(drawn, pattern, {}, cutoff);
                EXPECT_EQ(DistanceBits(GestureDistance(drawn, pattern, {}, cutoff, rest.data())),
                          DistanceBits(plain))
                    << lines << " lines, trial " << trial << ", cutoff " << cutoff;
                // Below the cutoff the distance itself, above it infinity (at the distance
                // itself, rounding decides).
                if (cutoff != full) {
                    EXPECT_EQ(DistanceBits(plain), DistanceBits(full < cutoff ? full : kNoCutoff))
                        << lines << " lines, trial " << trial << ", cutoff " << cutoff;
                }
            }
        }
}

}  // namespace
}  // namespace pp
