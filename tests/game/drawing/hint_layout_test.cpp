#include <gtest/gtest.h>

#include <cmath>

#include "game/drawing/hint_layout.h"

namespace pp {
namespace {

using namespace HintLayout;

std::vector<Vector2> Layout(const std::vector<Vector2>& line, bool closed, Vector2 rect,
                            float maxDist, float scale = 1) {
    return SpaceHintPoints(MapToRect(DensifyLine(line, closed), rect, scale), maxDist);
}

int KeyCount(const std::vector<GesturePoint>& pts) {
    int n = 0;
    for (auto& p : pts) n += p.key;
    return n;
}

TEST(HintLayout, StraightLineAcross295GetsThirtyOneEvenPoints) {
    auto dense = DensifyLine({{0, 0.5f}, {1, 0.5f}}, false);
    EXPECT_EQ(dense.size(), 6668u);  // 1 / 0.00015 rounds to 6667 steps
    EXPECT_EQ(KeyCount(dense), 2);

    auto hints = SpaceHintPoints(MapToRect(dense, {295, 400}, 1), 10);
    ASSERT_EQ(hints.size(), 31u);
    for (size_t i = 0; i < hints.size(); ++i) {
        EXPECT_NEAR(hints[i].x, -147.5f + 295.f * i / 30.f, 1e-3f) << i;
        EXPECT_NEAR(hints[i].y, 0, 1e-4f) << i;
    }
}

TEST(HintLayout, LengthScaleChangesTheCountButNotThePlaces) {
    // Half the scale: the path counts as 147.5 long, so 15 stretches of at most 10.
    auto hints = Layout({{0, 0.5f}, {1, 0.5f}}, false, {295, 400}, 10, 0.5f);
    ASSERT_EQ(hints.size(), 16u);
    EXPECT_NEAR(hints.front().x, -147.5f, 1e-3f);
    EXPECT_NEAR(hints.back().x, 147.5f, 1e-3f);
}

TEST(HintLayout, LShapeHasOneHintPointOnItsCorner) {
    auto dense = DensifyLine({{0, 1}, {0, 0}, {1, 0}}, false);
    EXPECT_EQ(KeyCount(dense), 3);

    auto hints = Layout({{0, 1}, {0, 0}, {1, 0}}, false, {100, 100}, 10);
    ASSERT_EQ(hints.size(), 21u);  // 11 down the first leg, 10 more along the second
    int onCorner = 0;
    for (auto h : hints) onCorner += (h - Vector2{-50, -50}).magnitude() < 1e-3f;
    EXPECT_EQ(onCorner, 1);
    EXPECT_NEAR(hints[10].x, -50, 1e-3f);
    EXPECT_NEAR(hints[10].y, -50, 1e-3f);
    EXPECT_NEAR(hints[20].x, 50, 1e-3f);
}

TEST(HintLayout, StretchEndsLandOnTheirKeyPointsDespiteRounding) {
    // Sizes where summing the stretch length back up overshoots the corner by a rounding step.
    for (float size : {51.f, 79.f, 84.f}) {
        auto hints = Layout({{0.1f, 0.3f}, {0.7f, 0.3f}, {0.7f, 0.9f}}, false, {size, size}, 9);
        for (auto h : hints) {
            bool onFirstLeg = std::fabs(h.y - (-0.2f * size)) < 1e-3f;
            bool onSecondLeg = std::fabs(h.x - 0.2f * size) < 1e-3f;
            EXPECT_TRUE(onFirstLeg || onSecondLeg) << size << ": " << h.x << "," << h.y;
        }
    }
}

// A bend whose neighbouring segments meet at `angle` degrees at (0.5, 0.5).
std::vector<Vector2> Bend(float angleDeg) {
    float a = angleDeg * Mathf::Deg2Rad;
    return {{0.1f, 0.5f},
            {0.5f, 0.5f},
            {0.5f + 0.4f * std::cos(Mathf::PI - a), 0.5f + 0.4f * std::sin(Mathf::PI - a)}};
}

TEST(HintLayout, OnlyTurnsSharperThan120DegreesAreCorners) {
    struct Case {
        float angle;
        int keys;
    };
    for (Case c :
         {Case{179, 2}, Case{150, 2}, Case{121, 2}, Case{119, 3}, Case{90, 3}, Case{30, 3}}) {
        auto dense = DensifyLine(Bend(c.angle), false);
        EXPECT_EQ(KeyCount(dense), c.keys) << c.angle << " degrees";
    }
}

TEST(HintLayout, ClosedLineRunsBackToItsStart) {
    // A square: the closing side is cut in the coarser closing steps, and every corner is key.
    auto dense = DensifyLine({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true);
    EXPECT_EQ(dense.size(), 1u + 3 * 6667 + 2000);
    EXPECT_EQ(dense.back().point, (Vector2{0, 0}));
    int corners = 0;
    for (auto& p : dense)
        corners += p.key && (p.point == Vector2{1, 0} || p.point == Vector2{1, 1} ||
                             p.point == Vector2{0, 1});
    EXPECT_EQ(corners, 3);

    auto hints = Layout({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true, {100, 100}, 25);
    EXPECT_EQ(hints.size(), 17u);  // 4 per side plus the start, which the loop ends on again
    EXPECT_NEAR((hints.back() - hints.front()).magnitude(), 0, 1e-3f);
}

TEST(HintLayout, GetPointInterpolatesAndGivesZeroBeyondTheEnd) {
    std::vector<GesturePoint> path = {GesturePoint({10, 10}), GesturePoint({20, 10}),
                                      GesturePoint({20, 30})};
    path[1].totalLength = 10;
    path[2].totalLength = 30;
    EXPECT_EQ(GetPoint(path, 0, 2, 0), (Vector2{10, 10}));
    EXPECT_EQ(GetPoint(path, 0, 2, 5), (Vector2{15, 10}));
    EXPECT_EQ(GetPoint(path, 0, 2, 20), (Vector2{20, 20}));
    EXPECT_EQ(GetPoint(path, 1, 2, 2), (Vector2{20, 10}));  // not beyond the start point
    EXPECT_EQ(GetPoint(path, 0, 2, 30.5f), (Vector2{0, 0}));
    EXPECT_EQ(GetPoint(path, 0, 1, 20), (Vector2{0, 0}));  // beyond the given end index
}

TEST(HintLayout, DegenerateLinesGiveNoPointsAndNoFault) {
    EXPECT_TRUE(Layout({}, false, {100, 100}, 10).empty());
    EXPECT_TRUE(Layout({{0.5f, 0.5f}}, false, {100, 100}, 10).empty());
    // A repeated point adds a stretch of no length, which is skipped.
    auto hints = Layout({{0, 0.5f}, {0, 0.5f}, {1, 0.5f}}, false, {100, 100}, 50);
    ASSERT_EQ(hints.size(), 3u);
    EXPECT_NEAR(hints[0].x, -50, 1e-3f);
    EXPECT_NEAR(hints[2].x, 50, 1e-3f);
    // A spacing of 0 (bad content) keeps only the key points instead of dividing by zero.
    EXPECT_EQ(Layout({{0, 0.5f}, {1, 0.5f}}, false, {100, 100}, 0).size(), 2u);
}

}  // namespace
}  // namespace pp
