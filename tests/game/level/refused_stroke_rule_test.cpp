// When a finished stroke counts as a mistake.
#include <gtest/gtest.h>

#include "game/level/refused_stroke_rule.h"

namespace pp {
namespace {

TEST(RefusedStrokeRule, ARefusedStrokeIsAMistakeUnlessItIsATapOrOnTheInterface) {
    struct Case {
        const char* what;
        bool accepted;
        float length;
        bool overInterface;
        bool mistake;
    };
    for (Case c : {Case{"refused", false, 200, false, true},
                   Case{"accepted", true, 200, false, false}, Case{"a tap", false, 5, false, false},
                   Case{"begun on a dialog", false, 200, true, false}}) {
        RefusedStrokeRule rule;
        rule.OnVerdict(c.accepted, c.length, c.overInterface);
        // With the second argument false there is no waiting: the first EndFrame after the stroke
        // settles the verdict.
        EXPECT_EQ(rule.EndFrame(1, false, 0.6f, false), c.mistake) << c.what;
        // The first call used up the verdict, so the frame at time 2 has nothing left to report.
        EXPECT_FALSE(rule.EndFrame(2, false, 0.6f, false)) << c.what << ": once only";
    }
}

TEST(RefusedStrokeRule, OneAreaAcceptingTheStrokeOutweighsAnotherRefusingIt) {
    RefusedStrokeRule rule;
    rule.OnVerdict(false, 200, false);
    rule.OnVerdict(true, 200, false);
    // Both verdicts fall in the same frame and are weighed together here; the refusal must not win
    // by coming first.
    EXPECT_FALSE(rule.EndFrame(1, false, 0.6f, false));
}

TEST(RefusedStrokeRule, WithSeveralLinedPatternsTheMistakeWaitsForTheNextLine) {
    RefusedStrokeRule rule;
    rule.OnVerdict(false, 200, false);  // the first line of an X, say
    EXPECT_FALSE(rule.EndFrame(1.0, true, 0.6f, false));
    EXPECT_FALSE(rule.EndFrame(1.3, true, 0.6f, true)) << "the next line begins";
    rule.OnVerdict(true, 200, false);  // and completes the X
    EXPECT_FALSE(rule.EndFrame(1.5, true, 0.6f, false));
    // Time 3.0 is well past 1.0 + 0.6, so the first refusal was dropped and not merely postponed.
    EXPECT_FALSE(rule.EndFrame(3.0, true, 0.6f, false));

    rule.OnVerdict(false, 200, false);  // a line with nothing after it
    EXPECT_FALSE(rule.EndFrame(4.0, true, 0.6f, false));
    EXPECT_FALSE(rule.EndFrame(4.5, true, 0.6f, false));
    // The wait counts from the frame at 4.0: at 4.5 only 0.5 s have passed, within the 0.6 s
    // limit, and at 4.7 it is 0.7 s.
    EXPECT_TRUE(rule.EndFrame(4.7, true, 0.6f, false));
}

}  // namespace
}  // namespace pp
