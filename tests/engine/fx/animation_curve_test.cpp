/*
 * Checks keyed curves and colour gradients twice over: first as plain values built in code, then
 * as fields of a particle system read from JSON. The value tests need no world and compare
 * Evaluate with hand-worked numbers. The content tests register the engine types, wrap a
 * component's JSON in a small prefab and instantiate it, then look at the fields that were filled
 * in or at the text of the error that was thrown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/engine_types.h"
#include "engine/fx/animation_curve.h"
#include "engine/fx/particle_system.h"
#include "engine/prefab.h"
#include "engine/world.h"

namespace pp {
namespace {

struct CurveCase {
    const char* what;
    AnimationCurve curve;
    float t;
    float expected;
};

TEST(AnimationCurve, EvaluatesAtKeysBetweenThemAndClampsOutside) {
    // An infinite tangent marks a stepped segment: between keys (0, 3) and (1, 7) the curve still
    // reads 3 at 0.99 and jumps to 7 at exactly 1.
    const float inf = std::numeric_limits<float>::infinity();
    // Three keys: 0 -> 1 -> 0 with slopes 2, 0 at the top, -2.
    AnimationCurve hill({{0, 0, 0, 2}, {1, 1, 0, 0}, {2, 0, -2, 0}});
    // Linear gives both keys the slope of the line: from (0, 2) to (4, 10) that is 8 / 4 = 2, so t
    // = 1 reads 2 + 2 = 4.
    const CurveCase cases[] = {
        {"linear at first key", AnimationCurve::Linear(0, 2, 4, 10), 0, 2},
        {"linear at last key", AnimationCurve::Linear(0, 2, 4, 10), 4, 10},
        {"linear between", AnimationCurve::Linear(0, 2, 4, 10), 1, 4},
        {"clamped before", AnimationCurve::Linear(1, 2, 4, 10), -5, 2},
        {"clamped after", AnimationCurve::Linear(1, 2, 4, 10), 50, 10},
        {"ease at middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        // flat tangents: h01(0.25) = -2 s^3 + 3 s^2 = 0.15625
        {"ease at quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"hill at middle key", hill, 1, 1},
        // s = 0.5, dt = 1: h00 0.5 * 0 + h10 0.125 * 2 + h01 0.5 * 1 + h11 -0.125 * 0
        {"hill rising", hill, 0.5f, 0.75f},
        // s = 0.5: 0.5 * 1 + 0.125 * 0 + 0.5 * 0 - 0.125 * -2
        {"hill falling", hill, 1.5f, 0.75f},
        {"step holds until the next key", AnimationCurve({{0, 3, 0, inf}, {1, 7, inf, 0}}), 0.99f,
         3},
        {"step reaches the next key", AnimationCurve({{0, 3, 0, inf}, {1, 7, inf, 0}}), 1, 7},
        {"no keys", AnimationCurve(), 0.3f, 0},
        {"one key", AnimationCurve({{0.5f, 4, 0, 0}}), 0, 4},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurve, AddKeyKeepsTimeOrder) {
    AnimationCurve c;
    c.AddKey({1, 10});
    c.AddKey({0, 0});
    // AddKey returns the index the key landed on: with keys at 0 and 1 already sorted, 0.5 goes
    // between them at index 1.
    EXPECT_EQ(c.AddKey({0.5f, 5}), 1);
    ASSERT_EQ(c.length(), 3);
    EXPECT_FLOAT_EQ(c.keys[0].time, 0);
    EXPECT_FLOAT_EQ(c.keys[2].time, 1);
}

TEST(Gradient, BlendsBetweenKeysAndClamps) {
    // Alpha is blended like the other channels, here from 1 down to 0, so the middle reads 0.5 in
    // r, b and a.
    Gradient g{{{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 0}}}};
    Color mid = g.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.b, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
    EXPECT_EQ(g.Evaluate(-1), (Color{1, 0, 0, 1}));
    EXPECT_EQ(g.Evaluate(2), (Color{0, 0, 1, 0}));
    // A gradient without keys reads as white, while a curve without keys reads as 0.
    EXPECT_EQ(Gradient{}.Evaluate(0.3f), Color::white());
}

class CurveContentTest : public ::testing::Test {
  protected:
    // Types have to be registered before a prefab is built, because the JSON names its component
    // only by the "type" string.
    void SetUp() override { RegisterEngineTypes(); }
    // The text is pasted into the components array as it stands, so it must be a complete JSON
    // object.
    GameObject* build(const std::string& component) {
        Prefab p{"Test/Fx", "Test/Fx.json",
                 json::parse(R"({"name": "Fx", "components": [)" + component + "]}")};
        return Instantiate(p);
    }
    World world;
};

TEST_F(CurveContentTest, CurvesAndGradientsReadFromContent) {
    // A curve may be an object with "keys", as here, or a bare array of keys, as in the next test.
    // A two-number array fills min and max of a start value, and a single number is read into min.
    GameObject* go = build(R"({"type": "ParticleSystem", "playOnAwake": false,
        "sizeOverLifetime": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0, "inTangent": -1}]},
        "colorOverLifetime": [{"time": 0, "color": "#FFFFFFFF"}, {"time": 1, "color": "#FFFFFF00"}],
        "startLifetime": [1, 2], "startSize": 30})");
    auto* ps = go->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    ASSERT_EQ(ps->sizeOverLifetime.length(), 2);
    EXPECT_FLOAT_EQ(ps->sizeOverLifetime.keys[1].inTangent, -1);
    // Alpha runs from FF to 00 between the two keys, so halfway it is 0.5.
    EXPECT_FLOAT_EQ(ps->colorOverLifetime.Evaluate(0.5f).a, 0.5f);
    EXPECT_FLOAT_EQ(ps->startLifetime.min, 1);
    EXPECT_FLOAT_EQ(ps->startLifetime.max, 2);
    EXPECT_FLOAT_EQ(ps->startSize.min, 30);
}

TEST_F(CurveContentTest, KeysOutOfOrderAreRejectedWithTheField) {
    try {
        build(R"({"type": "ParticleSystem",
            "sizeOverLifetime": [{"time": 1, "value": 1}, {"time": 0.5, "value": 0}]})");
        // Reached only when build returns without throwing.
        FAIL() << "keys out of order must fail";
    } catch (const ContentError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("Test/Fx.json"), std::string::npos) << m;
        EXPECT_NE(m.find("sizeOverLifetime"), std::string::npos) << m;
        EXPECT_NE(m.find("must not decrease"), std::string::npos) << m;
    }
}

}  // namespace
}  // namespace pp
