// The paired bound of gestures with several lines: the search skips every pattern whose bound
// passes the best distance found, so a bound above the distance would lose the right answer.
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gesture/gesture_bound.h"
#include "platform/gesture/gesture_matcher.h"
#include "support/random_strokes.h"

namespace pp {
namespace {

// Drawings and patterns of two to four lines, some with one line far longer than the others
// (their lines' shares of the length differ most, and so does the length term of a pairing).
TEST(PairedLowerBound, NeverExceedsTheDistanceOfLinesOfUnequalLength) {
    std::mt19937 rng(23);
    auto make = [&](int lines, int i) {
        auto strokes = RandomStrokes(rng, lines, 5, 40);
        if (i % 3 == 0)
            for (Vector2& q : strokes[0]) q = q * 6.0f;
        return strokes;
    };
    int bounded = 0;
    for (int lines = 2; lines <= 4; ++lines) {
        std::vector<MatchGesture> patterns;
        std::vector<PatternBound> bounds;
        for (int i = 0; i < 8; ++i) {
            patterns.push_back(PrepareGesture(make(lines, i)));
            bounds.push_back(PrepareBound(patterns.back()));
        }
        for (int d = 0; d < 12; ++d) {
            const MatchGesture drawn = PrepareGesture(make(lines, d + 1));
            for (size_t p = 0; p < patterns.size(); ++p) {
                const float distance = GestureDistance(drawn, patterns[p]);
                const float bound = DistanceLowerBound(drawn, patterns[p], bounds[p]);
                EXPECT_LE(bound, distance) << lines << " lines, drawing " << d << " pattern " << p;
                if (bound > CloudLowerBound(drawn, patterns[p], bounds[p])) ++bounded;
            }
        }
    }
    // The paired part adds to the cloud bound for most pairs, so the check above is not empty.
    EXPECT_GT(bounded, 100);
}

}  // namespace
}  // namespace pp
