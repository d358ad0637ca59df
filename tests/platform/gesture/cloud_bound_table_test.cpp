// The cloud grids of many patterns side by side (CloudBoundTable): every bound read from the
// table must be the one a pattern's own grid gives, to the last bit, since the search's result
// relies on the order and the pruning it makes.
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gesture/gesture_bound.h"
#include "platform/gesture/gesture_matcher.h"
#include "platform/gesture/wide_lanes.h"
#include "support/random_strokes.h"

namespace pp {
namespace {

// Nineteen patterns (sixteen read side by side, then three: not a whole vector), two of them
// dots that never match, some with closed lines; drawings inside the patterns' frame and far
// outside it.
TEST(CloudBoundTable, GivesEveryPatternTheBoundOfItsOwnGrid) {
    std::mt19937 rng(11);
    std::vector<MatchGesture> patterns;
    for (int i = 0; i < 19; ++i) {
        auto strokes = i == 4 || i == 17 ? std::vector<std::vector<Vector2>>{{{0.5f, 0.5f}}}
                                         : RandomStrokes(rng, 1 + i % 3, 5, 40);
        std::vector<bool> closed(strokes.size(), i % 3 == 2);
        patterns.push_back(PrepareGesture(strokes, closed));
    }
    ASSERT_FALSE(patterns[4].valid || patterns[17].valid);
    const CloudFrame frame = FrameOf(patterns);
    std::vector<PatternBound> own;
    for (const MatchGesture& p : patterns) own.push_back(PrepareBound(p, {}, &frame));
    const CloudBoundTable table = PrepareCloudTable(patterns, frame);
    EXPECT_EQ(table.count, patterns.size());

    for (int d = 0; d < 40; ++d) {
        auto strokes = RandomStrokes(rng, 1 + d % 3, 4, 50);
        if (d % 5 == 0)  // a drawing so lopsided that its normalised cloud leaves the frame
            for (Vector2& q : strokes[0]) q.x *= 40;
        const MatchGesture drawn = PrepareGesture(strokes);
        const CloudCells cells = LocateCloud(drawn, frame);
        std::vector<float> fromTable(patterns.size(), -1);
        CloudLowerBounds(drawn, cells, table, fromTable.data());
        for (size_t p = 0; p < patterns.size(); ++p) {
            const float alone = CloudLowerBound(drawn, cells, patterns[p], own[p]);
            EXPECT_EQ(std::bit_cast<uint32_t>(fromTable[p]), std::bit_cast<uint32_t>(alone))
                << "drawing " << d << " pattern " << p << ": " << fromTable[p] << " " << alone;
        }
        // Placed on another frame, the drawing is placed on the table's again.
        const CloudCells elsewhere = LocateCloud(drawn, CloudFrame{-5, -5, 0.1f});
        std::vector<float> again(patterns.size(), -1);
        CloudLowerBounds(drawn, elsewhere, table, again.data());
        EXPECT_EQ(again, fromTable);
    }
    // A drawing that is no shape is bounded by infinity against every pattern.
    const MatchGesture dot = PrepareGesture({{{0.2f, 0.2f}}});
    std::vector<float> none(patterns.size(), -1);
    CloudLowerBounds(dot, LocateCloud(dot, frame), table, none.data());
    for (float b : none) EXPECT_TRUE(std::isinf(b));
}

// The clouds' part measured with the table's row bounds and a limit is either the part itself,
// to the last bit, or given up (infinite) when the part divided by the tolerance exceeds the
// limit; limits just below, at and above each part, in both vector forms.
TEST(CloudBoundTable, CloudPartsGiveUpOnlyPastTheLimit) {
    std::mt19937 rng(12);
    std::vector<MatchGesture> patterns;
    for (int i = 0; i < 12; ++i)
        patterns.push_back(PrepareGesture(RandomStrokes(rng, 1 + i % 3, 5, 40)));
    const CloudFrame frame = FrameOf(patterns);
    const CloudBoundTable table = PrepareCloudTable(patterns, frame);
    int givenUp = 0;
    for (bool wide : {true, false}) {
        const bool was = UseWideLanes(wide);
        for (int d = 0; d < 30; ++d) {
            const MatchGesture drawn = PrepareGesture(RandomStrokes(rng, 1 + d % 3, 4, 50));
            const CloudCells cells = LocateCloud(drawn, frame);
            for (size_t p = 0; p < patterns.size(); ++p) {
                float rows[kCloudPoints];
                CloudRowBounds(cells, table, p, rows);
                const float part = CloudPart(drawn, patterns[p]);
                const float distance = part / DistanceTolerance(drawn, patterns[p]);
                for (float limit : {0.0f, distance * 0.5f, distance * 0.99f, distance,
                                    distance * 1.01f, distance * 2}) {
                    const float measured = CloudPart(drawn, patterns[p], {}, limit, rows);
                    if (std::isinf(measured)) {
                        ++givenUp;
                        EXPECT_GT(distance, limit) << d << " " << p;
                    } else {
                        EXPECT_EQ(std::bit_cast<uint32_t>(measured), std::bit_cast<uint32_t>(part));
                    }
                }
            }
        }
        UseWideLanes(was);
    }
    EXPECT_GT(givenUp, 0);  // the limits reach far enough below the parts to give some up
}

}  // namespace
}  // namespace pp
