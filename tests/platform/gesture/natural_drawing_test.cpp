// Shapes as people draw them: a little tilted, wobbly, quick (few points) or slow (many points),
// larger or smaller than the pattern and from either end. The pattern's own shape must pass in
// every such form, while a neighbouring shape drawn the same way stays refused.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/world.h"
#include "platform/gesture/gesture_recognizer.h"

namespace pp {
namespace {

using Stroke = std::vector<Vector2>;

// A point at `t` (0..1 of the length) along a polyline.
Vector2 Along(const Stroke& line, float t) {
    float total = 0;
    for (size_t i = 1; i < line.size(); ++i) total += Vector2::Distance(line[i - 1], line[i]);
    float want = t * total;
    for (size_t i = 1; i < line.size(); ++i) {
        float d = Vector2::Distance(line[i - 1], line[i]);
        if (want <= d || i + 1 == line.size())
            return Vector2::Lerp(line[i - 1], line[i], d > 0 ? std::min(1.f, want / d) : 0);
        want -= d;
    }
    return line.back();
}

struct Hand {
    float tiltDeg = 0;
    float wobble = 0;  // amplitude across the stroke, as a share of its size
    int points = 40;
    float scale = 1;
    bool reverse = false;
};

// Path positions (0..1 of the length) of the corners of a polyline: vertices where it turns by
// more than 30 degrees. A hand slows down there, so even a quick stroke has a point at each.
std::vector<float> Corners(const Stroke& line) {
    std::vector<float> at;
    float total = 0, walked = 0;
    for (size_t i = 1; i < line.size(); ++i) total += Vector2::Distance(line[i - 1], line[i]);
    for (size_t i = 1; i + 1 < line.size(); ++i) {
        walked += Vector2::Distance(line[i - 1], line[i]);
        Vector2 a = (line[i] - line[i - 1]).normalized(), b = (line[i + 1] - line[i]).normalized();
        if (a.x * b.x + a.y * b.y < std::cos(30 * Mathf::Deg2Rad)) at.push_back(walked / total);
    }
    return at;
}

// The shape `line` (pattern space, about 0..1) drawn by `hand`: points evenly spread along the
// path plus one at every corner, pushed off the path by a slow wave of a random phase and a
// little faster tremble.
Stroke Draw(const Stroke& line, const Hand& hand, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> phase(0, 2 * Mathf::PI);
    const float p1 = phase(rng), p2 = phase(rng);
    Vector2 lo = line[0], hi = line[0];
    for (Vector2 p : line) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const float size = std::max(hi.x - lo.x, hi.y - lo.y);
    const Vector2 centre = (lo + hi) * 0.5f;
    const float c = std::cos(hand.tiltDeg * Mathf::Deg2Rad),
                s = std::sin(hand.tiltDeg * Mathf::Deg2Rad);
    std::vector<float> times = Corners(line);
    const int even = std::max(2, hand.points - static_cast<int>(times.size()));
    for (int i = 0; i < even; ++i) times.push_back(static_cast<float>(i) / (even - 1));
    std::sort(times.begin(), times.end());
    Stroke out;
    for (float t : times) {
        const float e = 1e-3f;
        Vector2 p = Along(line, t);
        Vector2 dir = (Along(line, std::min(1.f, t + e)) - Along(line, std::max(0.f, t - e)));
        dir = dir.normalized();
        Vector2 normal{-dir.y, dir.x};
        float off = hand.wobble * size *
                    (0.7f * std::sin(2 * Mathf::PI * 1.5f * t + p1) +
                     0.3f * std::sin(2 * Mathf::PI * 4.f * t + p2));
        Vector2 q = p + normal * off - centre;
        q = Vector2{c * q.x - s * q.y, s * q.x + c * q.y} * hand.scale + centre;
        out.push_back(q);
    }
    if (hand.reverse) std::reverse(out.begin(), out.end());
    return out;
}

// Every combination of the ways a hand departs from the pattern, at both extremes.
std::vector<Hand> Hands() {
    std::vector<Hand> hands;
    for (float tilt : {-10.f, -5.f, 5.f, 10.f})
        for (float wobble : {0.f, 0.03f})
            for (int points : {8, 200})
                for (float scale : {0.6f, 1.6f})
                    for (bool reverse : {false, true})
                        hands.push_back({tilt, wobble, points, scale, reverse});
    return hands;
}

std::string Describe(const Hand& h) {
    return "tilt " + std::to_string(h.tiltDeg) + ", wobble " + std::to_string(h.wobble) + ", " +
           std::to_string(h.points) + " points, scale " + std::to_string(h.scale) +
           (h.reverse ? ", reversed" : "");
}

class NaturalDrawingTest : public ::testing::Test {
  protected:
    World world;
    GestureRecognizer* rec = GameObject::Create("Recognizer")->AddComponent<GestureRecognizer>();

    // Draws `shape` every way a hand would against a recogniser holding only `pattern`; returns
    // how many of the drawings were accepted, and reports the first that went the other way.
    int Accepted(const GesturePattern& pattern, const Stroke& shape, bool expected) {
        rec->patterns = {pattern};
        int accepted = 0;
        bool reported = false;
        float lowest = 1, highest = 0;
        unsigned seed = 1;
        for (const Hand& h : Hands()) {
            Stroke s = Draw(shape, h, seed++);
            RecognitionResult r = rec->Recognize({s}, 0.7f);
            accepted += r.IsEmpty() ? 0 : 1;
            float score = rec->Scores({s})[0];
            lowest = std::min(lowest, score), highest = std::max(highest, score);
            if (r.IsEmpty() == expected && !reported) {
                reported = true;
                ADD_FAILURE() << pattern.id << ": " << Describe(h) << " gives score "
                              << rec->Scores({s})[0];
            }
        }
        if (reported) ADD_FAILURE() << pattern.id << ": scores " << lowest << " to " << highest;
        return accepted;
    }
};

const Stroke kLine = {{0, 0.5f}, {1, 0.5f}};
TEST_F(NaturalDrawingTest, StraightLinesPassHoweverTheyAreDrawn) {
    const GesturePattern horizontal{"line", {{kLine}}};
    const GesturePattern vertical{"line", {{{{0.5f, 0}, {0.5f, 1}}}}};
    const GesturePattern diagonal{"line", {{{{0, 0}, {1, 1}}}}};
    for (const GesturePattern* p : {&horizontal, &vertical, &diagonal})
        EXPECT_EQ(Accepted(*p, p->lines[0].points, true), static_cast<int>(Hands().size()));
}

// People draw what they see: a line across a rectangle five times wider than tall, tilted on
// the screen, is judged by its tilt on the screen, not by the steeper one it has in coordinates
// normalised to the rectangle.
TEST_F(NaturalDrawingTest, TiltIsJudgedInTheRectanglesOwnShape) {
    const float width = 380, height = 80;  // the rail of the second level
    rec->patterns = {GesturePattern{"line", {{kLine}}}};
    unsigned seed = 1;
    for (const Hand& h : Hands()) {
        // Drawn in screen units across the middle of the rectangle, then normalised to it.
        Stroke screen = Draw({{0, 0}, {0.8f * width, 0}}, h, seed++);
        Stroke normalised;
        for (Vector2 p : screen) normalised.push_back({p.x / width + 0.1f, p.y / height + 0.5f});
        EXPECT_FALSE(rec->Recognize({normalised}, 0.7f, width / height).IsEmpty())
            << Describe(h) << ": score " << rec->Scores({normalised}, width / height)[0];
    }
    // Without the rectangle's shape the same drawing would be judged 40 degrees off; a line that
    // is that steep on the screen stays refused.
    Stroke tilted;
    for (Vector2 p : Draw({{0, 0}, {0.8f * width, 0}}, {10, 0, 40, 1, false}, 1))
        tilted.push_back({p.x / width + 0.1f, p.y / height + 0.5f});
    EXPECT_TRUE(rec->Recognize({tilted}, 0.7f, 1).IsEmpty());
    Stroke steep;
    for (Vector2 p : Draw({{0, 0}, {0.8f * width, 0}}, {40, 0, 40, 0.3f, false}, 1))
        steep.push_back({p.x / width + 0.5f, p.y / height + 0.5f});
    EXPECT_TRUE(rec->Recognize({steep}, 0.7f, width / height).IsEmpty());
}

}  // namespace
}  // namespace pp
