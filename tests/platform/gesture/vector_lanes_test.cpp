// The recogniser's vector forms (four lanes, and eight where the processor has AVX2) against
// plain one-at-a-time definitions: every result must be the same to the last bit, since the
// search relies on distances being the same however they are computed.
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gesture/gesture_bound.h"
#include "platform/gesture/gesture_matcher.h"
#include "platform/gesture/gesture_recognizer.h"
#include "platform/gesture/gesture_warp.h"
#include "platform/gesture/wide_lanes.h"
#include "support/random_strokes.h"

namespace pp {
namespace {

constexpr float kLanesInf = std::numeric_limits<float>::infinity();

uint32_t FloatBits(float f) {
    return std::bit_cast<uint32_t>(f);
}

// A wandering line of kMatchPoints points with unit tangents.
struct TestLine {
    float x[kMatchPoints], y[kMatchPoints], tx[kMatchPoints], ty[kMatchPoints];
    WarpLine view() const { return {x, y, tx, ty}; }
};

TestLine Wander(std::mt19937& rng, float wobble) {
    std::normal_distribution<float> n(0, wobble);
    TestLine l;
    float a = n(rng), px = n(rng), py = n(rng);
    for (int i = 0; i < kMatchPoints; ++i) {
        a += n(rng);
        l.tx[i] = std::cos(a), l.ty[i] = std::sin(a);
        px += 0.05f * l.tx[i], py += 0.05f * l.ty[i];
        l.x[i] = px, l.y[i] = py;
    }
    return l;
}

float LocalCost(const TestLine& a, const TestLine& b, float w, int i, int j) {
    float dx = a.x[i] - b.x[j], dy = a.y[i] - b.y[j], du = a.tx[i] - b.tx[j],
          dv = a.ty[i] - b.ty[j];
    return dx * dx + dy * dy + w * (du * du + dv * dv);
}

// The banded warp by its definition: every cell of the band, row by row, no early stop.
float ReferenceWarp(const TestLine& a, const TestLine& b, float w, int band, float cutoff) {
    constexpr int n = kMatchPoints;
    std::vector<float> sum((n + 1) * (n + 1), kLanesInf);
    auto at = [&](int i, int j) -> float& { return sum[(i + 1) * (n + 1) + j + 1]; };
    for (int i = 0; i < n; ++i)
        for (int j = std::max(0, i - band); j <= std::min(n - 1, i + band); ++j) {
            float before =
                i == 0 && j == 0 ? 0 : std::min({at(i - 1, j), at(i, j - 1), at(i - 1, j - 1)});
            at(i, j) = LocalCost(a, b, w, i, j) + before;
        }
    return at(n - 1, n - 1) > cutoff * n ? kLanesInf : at(n - 1, n - 1) / n;
}

// The least local cost of every row within the band: a bound of the rows of any path.
std::vector<float> RowBounds(const TestLine& a, const TestLine& b, float w, int band) {
    std::vector<float> rows(kMatchPoints, kLanesInf);
    for (int i = 0; i < kMatchPoints; ++i)
        for (int j = std::max(0, i - band); j <= std::min(kMatchPoints - 1, i + band); ++j)
            rows[i] = std::min(rows[i], LocalCost(a, b, w, i, j));
    return rows;
}

// Turns the eight-lane forms off for as long as it lives.
struct NarrowLanes {
    bool was = UseWideLanes(false);
    ~NarrowLanes() { UseWideLanes(was); }
};

TEST(VectorLanes, BandedWarpIsItsDefinitionForEveryBandAndCutoff) {
    std::mt19937 rng(11);
    for (int trial = 0; trial < 40; ++trial) {
        const TestLine a = Wander(rng, 0.3f), b = Wander(rng, trial % 2 ? 0.3f : 0.05f);
        for (int band = 0; band <= 17; ++band) {
            const float w = 0.45f, full = ReferenceWarp(a, b, w, band, kLanesInf);
            const std::vector<float> rows = RowBounds(a, b, w, band);
            // No cutoff, one just above the distance, one just below it.
            for (float cutoff : {kLanesInf, full * 1.01f, full * 0.99f}) {
                const float expected = ReferenceWarp(a, b, w, band, cutoff);
                for (bool wide : {true, false}) {
                    const bool was = UseWideLanes(wide);
                    for (const float* bound : {static_cast<const float*>(nullptr), rows.data()})
                        EXPECT_EQ(FloatBits(BandWarp(a.view(), b.view(), w, band, cutoff, bound)),
                                  FloatBits(expected))
                            << "trial " << trial << " band " << band << " cutoff " << cutoff
                            << (wide ? " wide" : " narrow") << (bound ? " with row bounds" : "");
                    UseWideLanes(was);
                }
            }
        }
    }
}

using StrokeSet = std::vector<std::vector<Vector2>>;

// Everything the search reads (distances with and without a cutoff, both bounds, the
// recognition itself) with the eight-lane forms and with the four-lane ones.
TEST(VectorLanes, DistancesBoundsAndRecognitionsDoNotDependOnTheLanes) {
    if (!HasWideLanes()) GTEST_SKIP() << "no AVX2 here: only one form to run";
    std::mt19937 rng(5);
    std::vector<MatchGesture> gestures;
    std::vector<PatternBound> bounds;
    std::vector<StrokeSet> strokes;
    for (int i = 0; i < 24; ++i) {
        strokes.push_back(RandomStrokes(rng, 1 + i % 3, 5, 60));
        std::vector<bool> closed(strokes.back().size(), i % 4 == 3);
        gestures.push_back(PrepareGesture(strokes.back(), closed));
        bounds.push_back(PrepareBound(gestures.back()));
    }
    GestureRecognizer rec;
    for (int i = 0; i < 12; ++i) {
        GesturePattern p;
        p.id = "p" + std::to_string(i);
        for (const auto& line : strokes[i]) p.lines.push_back({line, false});
        rec.patterns.push_back(p);
    }
    auto everything = [&] {
        std::vector<uint32_t> out;
        for (size_t i = 0; i < gestures.size(); ++i)
            for (size_t j = 0; j < gestures.size(); ++j) {
                const float d = GestureDistance(gestures[i], gestures[j]);
                out.push_back(FloatBits(d));
                out.push_back(FloatBits(GestureDistance(gestures[i], gestures[j], {}, d * 0.999f)));
                out.push_back(FloatBits(DistanceLowerBound(gestures[i], gestures[j], bounds[j])));
            }
        for (size_t i = 12; i < strokes.size(); ++i) {
            int used = 0;
            RecognitionResult r = rec.RecognizeLatest(strokes[i], 0.2f, &used);
            out.push_back(FloatBits(r.score));
            out.push_back(static_cast<uint32_t>(used));
            out.push_back(r.gesture.id.empty() ? 0 : std::stoul(r.gesture.id.substr(1)) + 1);
        }
        return out;
    };
    const std::vector<uint32_t> wide = everything();
    NarrowLanes narrow;
    EXPECT_EQ(wide, everything());
}

// Every value of a prepared gesture a distance or a bound reads, as bits.
std::vector<uint32_t> PreparedBits(const MatchGesture& g) {
    std::vector<uint32_t> out = {g.valid, static_cast<uint32_t>(g.lines.size())};
    if (!g.valid) return out;
    for (float f : {g.turnTolerance, g.lineTolerance, g.length, g.cornerShare, g.turnedShare})
        out.push_back(FloatBits(f));
    for (int i = 0; i < kCloudPoints; ++i)
        for (float f : {g.cx[i], g.cy[i], g.cu[i], g.cv[i], static_cast<float>(g.cbin[i])})
            out.push_back(FloatBits(f));
    for (const MatchLine& l : g.lines) {
        out.push_back(l.closed * 2 + l.unitTangents);
        out.push_back(FloatBits(l.share));
        out.push_back(FloatBits(l.sumSq));
        const int written = (l.closed ? 2 : 1) * kMatchPoints;
        for (const MatchTrack* t : {&l.forward, &l.reverse})
            for (int j = 0; j < written; ++j)
                for (float f : {t->x[j], t->y[j], t->tx[j], t->ty[j]}) out.push_back(FloatBits(f));
        for (float r : l.radius) out.push_back(FloatBits(r));
    }
    return out;
}

// Preparing a gesture gives the same bits with both forms: lines open and closed, stretched,
// with repeated points, dots, ends that meet and lines that never move.
TEST(VectorLanes, PreparedGesturesDoNotDependOnTheLanes) {
    if (!HasWideLanes()) GTEST_SKIP() << "no AVX2 here: only one form to run";
    std::mt19937 rng(11);
    for (int trial = 0; trial < 300; ++trial) {
        StrokeSet strokes = RandomStrokes(rng, 1 + trial % 4, trial % 7 == 0 ? 0 : 2, 90);
        std::vector<Vector2>& first = strokes[0];
        switch (first.empty() ? 0 : trial % 6) {
            case 1:  // points drawn twice
                for (size_t i = first.size(); i-- > 0;)
                    if (i % 3 == 0) first.insert(first.begin() + i, first[i]);
                break;
            case 2:  // ends that meet
                first.push_back(first.front());
                break;
            case 3:  // a line that never moves
                first.assign(5, first.front());
                break;
            default:
                break;
        }
        std::vector<bool> closed;
        for (size_t i = 0; i < strokes.size(); ++i) closed.push_back((trial + i) % 3 == 0);
        const float xScale = trial % 5 == 0 ? 2.5f : trial % 5 == 1 ? 0.4f : 1;
        MatchGesture wide, narrow;
        PrepareGesture(strokes, closed, {}, xScale, wide);
        {
            NarrowLanes lanes;
            PrepareGesture(strokes, closed, {}, xScale, narrow);
        }
        ASSERT_EQ(PreparedBits(wide), PreparedBits(narrow)) << "trial " << trial;
    }
}

}  // namespace
}  // namespace pp
