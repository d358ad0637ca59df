/*
 * Draws from the seeded generator in long loops and checks that integers, floats and points stay
 * within their limits. The seeds are fixed, so each run repeats the same draws. The last test uses
 * the shared URandom generators, where Init has to come before the draws being compared.
 */
#include <gtest/gtest.h>

#include "game/boot/u_random.h"

namespace pp {
namespace {

TEST(MyRandom, IntRangeBounds) {
    MyRandom r(7);
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(r.Range(0, 1), 0);
        EXPECT_EQ(r.Range(5, 5), 5);
        int v = r.Range(-1000, 1000);
        ASSERT_GE(v, -1000);
        ASSERT_LT(v, 1000);
        // Both ends must turn up in 2000 draws from 2000 possible values. That rests on the fixed
        // seed, so another seed or draw order may miss one.
        sawMin |= v == -1000;
        sawMaxMinusOne |= v == 999;
        int w = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(w, INT_MAX);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMaxMinusOne);
}

TEST(MyRandom, ValueAndPointsStayInBounds) {
    MyRandom r(11);
    for (int i = 0; i < 5000; ++i) {
        float v = r.value();
        ASSERT_GE(v, 0.f);
        ASSERT_LT(v, 1.f);
        Vector3 s = r.insideUnitSphere();
        ASSERT_LE(s.sqrMagnitude(), 1.f);
        // A squared length of 0.0001 is a length of 0.01, so points very near the centre are ruled
        // out.
        ASSERT_GE(s.sqrMagnitude(), 0.0001f);
        Vector2 c = r.insideUnitCircle();
        ASSERT_LE(c.sqrMagnitude(), 1.f);
        ASSERT_GE(c.sqrMagnitude(), 0.0001f);
        ASSERT_NEAR(r.onUnitSphere().magnitude(), 1.f, 1e-4f);
    }
}

TEST(MyRandom, SameSeedSameSequence) {
    MyRandom a(3), b(5);
    b.seed(3);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

TEST(URandom, InitSeedsEveryGenerator) {
    URandom::Init(99);
    int first = URandom::core().Range(0, 1 << 30);
    // Equal first draws need separate states with one seed; a shared generator would already have
    // moved on.
    EXPECT_EQ(URandom::gameplay().Range(0, 1 << 30), first);
    EXPECT_EQ(URandom::audio().Range(0, 1 << 30), first);
    int seed = URandom::randomSeed();
    EXPECT_GE(seed, 0);
    EXPECT_LE(seed, 65535);
}

}  // namespace
}  // namespace pp
