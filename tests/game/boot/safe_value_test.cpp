/*
 * Checks number wrappers that keep a number behind a random offset: SafeInt stores the real number
 * plus the offset, and GetValue gives the real number back. Arithmetic, comparison and text must
 * all work on the real number and never let the offset show.
 */
#include <climits>
#include <cstdint>

#include <gtest/gtest.h>

#include "game/boot/safe_value.h"

namespace pp {
namespace {

TEST(SafeValue, ZeroInitialisedReadsZero) {
    EXPECT_EQ(SafeInt().GetValue(), 0);
    EXPECT_EQ(SafeFloat().GetValue(), 0.f);
    EXPECT_EQ(SafeLong().GetValue(), 0);
}

TEST(SafeValue, RewritesDrawNewPairsThatReadTheSame) {
    int differentPairs = 0;
    for (int i = 0; i < 20; ++i) {
        SafeInt a(42), b(42);
        EXPECT_EQ(a.GetValue(), 42);
        EXPECT_EQ(b.GetValue(), 42);
        EXPECT_GE(a.offset, -1000);
        EXPECT_LT(a.offset, 1000);
        EXPECT_EQ(a.value, 42 + a.offset);
        // Two draws from 2000 possible offsets may coincide, so more than 10 differing pairs out
        // of 20 are enough.
        if (a.offset != b.offset) ++differentPairs;
    }
    EXPECT_GT(differentPairs, 10);
}

TEST(SafeValue, ReadsBackExactlyAcrossTheRange) {
    // Near the limits the stored sum leaves the type's range, for example INT32_MAX plus an offset
    // of 10, so storing and reading must wrap and cancel out exactly.
    for (int32_t v : {INT32_MIN, INT32_MIN + 5, -1, 0, 1, INT32_MAX - 5, INT32_MAX})
        EXPECT_EQ(SafeInt(v).GetValue(), v);
    for (int64_t v : {INT64_MIN, int64_t{-1}, int64_t{0}, int64_t{1} << 40, INT64_MAX})
        EXPECT_EQ(SafeLong(v).GetValue(), v);
    // 1e-30 would vanish if an offset in the hundreds were added in float, so exact equality needs
    // lossless storage.
    for (float v : {0.7f, -0.f, 1e-30f, -3.25f, 123456.79f, 3.4e38f}) {
        SafeFloat f(v);
        EXPECT_EQ(f.GetValue(), v);
        EXPECT_TRUE(f == SafeFloat(v));
    }
}

TEST(SafeValue, ArithmeticWrapsLikePlainInt) {
    SafeInt a(INT32_MAX), b(2);
    EXPECT_EQ((a + b).GetValue(), INT32_MIN + 1);
    EXPECT_EQ((SafeInt(INT32_MIN) - SafeInt(1)).GetValue(), INT32_MAX);
    EXPECT_EQ((SafeLong(INT64_MAX) + SafeLong(1)).GetValue(), INT64_MIN);
    EXPECT_EQ(a.GetValue(), INT32_MAX);  // operands unchanged
    EXPECT_FLOAT_EQ((SafeFloat(1.5f) - SafeFloat(0.25f)).GetValue(), 1.25f);
}

TEST(SafeValue, ComparisonsUseRealValues) {
    SafeInt three(3);
    EXPECT_FALSE(three < 3);
    EXPECT_FALSE(three > 3);
    EXPECT_TRUE(three < 4);
    EXPECT_TRUE(three > SafeInt(2));
    EXPECT_TRUE(three == SafeInt(3));
    EXPECT_TRUE(three != SafeInt(4));
    EXPECT_TRUE(three.Equals(SafeInt(3)));
    // Equals also compares the type: neither a SafeLong nor a plain int holding 3 equals
    // SafeInt(3).
    EXPECT_FALSE(three.Equals(SafeLong(3)));
    EXPECT_FALSE(three.Equals(3));
}

TEST(SafeValue, ToStringIsTheRealValue) {
    EXPECT_EQ(SafeInt(-17).ToString(), "-17");
    EXPECT_EQ(SafeLong(int64_t{1} << 40).ToString(), "1099511627776");
    EXPECT_EQ(SafeFloat(0.7f).ToString(), "0.7");
}

}  // namespace
}  // namespace pp
