/*
 * Wins levels in a running game window and checks what follows over time: the panel at once, the
 * burst after a second, then the rating dialog or the wait for the next button. The window tests
 * begin with startPlaying, and those that win a level do it before stepping the world to just
 * short of or just past an expected moment. completeOtherLevels seeds the count on which the
 * rating dialog depends. The rating rule is also checked alone with fixed dates, and the burst
 * widget's animation is driven directly through Init.
 */
#include <cmath>

#include "game/game_ui/rate_us_rule.h"
#include "game_window_fixture.h"
#include "platform/haptics/haptics.h"

namespace pp {
namespace {

using CompletionTest = GameWindowFixture;

TEST_F(CompletionTest, SequenceShowsPanelThenBurstThenTheNextButtonWhichLoadsTheChosenLevel) {
    startPlaying();
    // The fixture sets no button positions, so two mirrored ones are made here, 300 to each side
    // of the centre.
    GameObject* left = GameObject::Create("Left", window().completeWidget.get(), true);
    GameObject* right = GameObject::Create("Right", window().completeWidget.get(), true);
    left->transform().SetAnchoredPosition({-300, 0});
    right->transform().SetAnchoredPosition({300, 0});
    window().leftButtonPosition = left;
    window().rightButtonPosition = right;
    // The check below reads the front of the list, which must be the request made by this win.
    Haptics::ClearRequests();

    win();
    EXPECT_TRUE(window().completeWidget->activeSelf());
    EXPECT_TRUE(window().winnerParticleSystem->gameObject()->activeSelf());
    EXPECT_TRUE(window().winnerParticleSystem->isPlaying());
    EXPECT_FALSE(window().preCompleteWidget->gameObject()->activeSelf());
    const float nextX = window().buttonNextLevel->transform().position().x;
    const float adX = window().buttonWatchAd->transform().position().x;
    // Either side may be chosen, so only the distance is fixed: with the next button at -300 the
    // other must be at 300.
    EXPECT_NEAR(std::fabs(nextX), 300.f, 0.01f);
    EXPECT_NEAR(adX, -nextX, 0.01f) << "the two buttons take opposite places";

    // Watch every frame: the watch-ad button never shows; the next button comes at
    // delayToComplete + delayToAds + 0.5 s.
    float shownAfter = -1;
    // Four seconds run well past the expected 2.5, so a watch-ad button that came late would be
    // caught too.
    for (float t = Frame; t < 4.f; t += Frame) {
        world.Step(Frame);
        EXPECT_FALSE(window().buttonWatchAd->activeSelf());
        // The negative start value marks "not seen yet", so only the first frame with the button
        // is recorded.
        if (shownAfter < 0 && window().buttonNextLevel->activeSelf()) shownAfter = t;
        // The burst is due after one second; three frames of margin keep the check off the exact
        // boundary.
        if (t > 1.f + 3 * Frame) {
            EXPECT_TRUE(window().preCompleteWidget->gameObject()->activeSelf());
            EXPECT_EQ(gc().CurrentLevelIndex(), 2) << "the next position is chosen with the burst";
        }
    }
    // One second to the burst, one second of delayToAds and the half second make 2.5.
    EXPECT_NEAR(shownAfter, 2.5f, 4 * Frame);
    EXPECT_EQ(countOf("after_level"), 1);
    ASSERT_FALSE(Haptics::Requests().empty());
    EXPECT_EQ(Haptics::Requests().front().durationMs, GameSettings::Instance().vibrationDuration);

    click(window().buttonNextLevel);
    EXPECT_EQ(levelName(), "Level0002");
    EXPECT_FALSE(window().completeWidget->activeSelf());
    EXPECT_FALSE(window().preCompleteWidget->gameObject()->activeSelf());
    EXPECT_FALSE(window().winnerParticleSystem->gameObject()->activeSelf());
}

TEST_F(CompletionTest, AfterAHintVideoTheNextButtonComesAtOnceWithoutAnAdvertRequest) {
    startPlaying();
    window().SetSkipIntAdAfterLevel(true);
    win();
    // This is just past the burst, about 1.5 s before the button would come without the flag.
    world.StepSeconds(1.f + 2 * Frame);
    EXPECT_TRUE(window().buttonNextLevel->activeSelf());
    EXPECT_FALSE(window().buttonWatchAd->activeSelf());
    EXPECT_FALSE(window().skipIntAdAfterLevel()) << "used up";
    // The total now passes 2.5 s, the usual moment of the request, so a late one would be counted.
    world.StepSeconds(2.f);
    EXPECT_EQ(countOf("after_level"), 0);

    // The following level waits again.
    click(window().buttonNextLevel);
    win();
    // Two seconds fall short of the usual 2.5 and the next 0.6 passes it, which shows that the
    // flag served one completion only.
    world.StepSeconds(2.f);
    EXPECT_FALSE(window().buttonNextLevel->activeSelf());
    world.StepSeconds(0.6f);
    EXPECT_TRUE(window().buttonNextLevel->activeSelf());
    EXPECT_EQ(countOf("after_level"), 1);
}

TEST_F(CompletionTest, NextButtonLoadsTheChosenLevelAfterTheListWasOpenedAndClosed) {
    startPlaying();
    win();
    // By now the burst has moved the position from 1 to 2 and the next button is out.
    world.StepSeconds(3.f);
    // The first click opens the list and the second closes it; neither may disturb the position
    // already chosen.
    click(window().buttonLevels);
    click(window().buttonLevels);
    click(window().buttonNextLevel);
    EXPECT_EQ(gc().CurrentLevelIndex(), 2);
    EXPECT_EQ(levelName(), "Level0002");
}

// The rating dialog by the completion count reached with this level.
struct RatingCase {
    // The level won in the test comes on top, so 4 here means a count of 5 and the dialog is due,
    // while 5 means 6 and it is not.
    int completedBefore;
    bool isRateGame;
    bool shown;
};

class RatingDialogTest : public GameWindowFixture,
                         public ::testing::WithParamInterface<RatingCase> {};

TEST_P(RatingDialogTest, ShownAtEveryFifthCompletionToAPlayerWhoNeverRated) {
    const RatingCase c = GetParam();
    startPlaying();
    // These levels are numbered from 100, so they never coincide with the level won next and the
    // count grows by exactly one.
    completeOtherLevels(c.completedBefore);
    player().isRateGame = c.isRateGame;
    win();
    world.StepSeconds(1.f + 2 * Frame);
    EXPECT_EQ(window().rateUsWidget->activeSelf(), c.shown);
    // The date starts at MinValue, so any other value means that a showing was recorded; without a
    // dialog it must stay untouched.
    EXPECT_EQ(player().showRateUsDateTime != DateTime::MinValue(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(CompletionCounts, RatingDialogTest,
                         ::testing::Values(RatingCase{3, false, false}, RatingCase{4, false, true},
                                           RatingCase{5, false, false}, RatingCase{9, false, true},
                                           RatingCase{4, true, false}));

TEST_F(CompletionTest, NextButtonWaitsForTheRatingDialogThenDelayToAdsAndHalfASecond) {
    startPlaying();
    completeOtherLevels(4);
    win();
    world.StepSeconds(1.f + 2 * Frame);
    ASSERT_TRUE(window().rateUsWidget->activeSelf());
    EXPECT_EQ(player().showRateUsDateTime, DateTime::Now().Date());
    EXPECT_TRUE(window().AnyWidgetActive());
    // Ten seconds is far beyond the usual 2.5, so the wait for the button cannot be running while
    // the dialog is open.
    world.StepSeconds(10.f);
    EXPECT_FALSE(window().buttonNextLevel->activeSelf());

    window().HideRateUsWidget();
    // The wait after closing is 1 + 0.5 s: 1.4 s is too early and 1.6 s is enough.
    world.StepSeconds(1.4f);
    EXPECT_FALSE(window().buttonNextLevel->activeSelf());
    world.StepSeconds(0.2f);
    EXPECT_TRUE(window().buttonNextLevel->activeSelf());
}

TEST_F(CompletionTest, ReplayingACompletedLevelKeepsTheCountAndEvaluatesTheRuleAgain) {
    startPlaying();
    completeOtherLevels(4);
    win();  // the fifth distinct level
    world.StepSeconds(1.1f);
    ASSERT_TRUE(window().rateUsWidget->activeSelf());
    window().HideRateUsWidget();
    // Seen today: a replay the same day does not show it again.
    gc().LoadLevel(1);
    win();
    world.StepSeconds(1.1f);
    // Level 1 was already counted, so the count stays at 5. That is still a multiple of five,
    // which leaves the date of the last showing to hold the dialog back.
    EXPECT_EQ(UserDBManager::userCompleteLevel->Count(), 5);
    EXPECT_FALSE(window().rateUsWidget->activeSelf());
}

TEST(RateUsRule, DayDifferencesWrapAcrossTheYear) {
    const DateTime today = DateTime::FromParts(2027, 1, 1, 15);
    const DateTime never = DateTime::MinValue();
    // Zero completions are not due although zero divides by five. With today on 1 January, a
    // showing on 31 December is one day old, and one at 8 o'clock today is the same day despite
    // the later hour.
    struct Case {
        int count;
        bool rated;
        DateTime shown, created;
        bool due;
    } cases[] = {
        {5, false, never, DateTime::FromParts(2020, 3, 3), true},
        {0, false, never, today, false},
        {7, false, never, today, false},
        {10, true, never, today, false},
        // Seen before: due again only on a later day while the record is from today or yesterday.
        {10, false, DateTime::FromParts(2026, 12, 31), DateTime::FromParts(2026, 12, 31), true},
        {10, false, DateTime::FromParts(2027, 1, 1, 8), DateTime::FromParts(2026, 12, 31), false},
        {10, false, DateTime::FromParts(2026, 12, 30), DateTime::FromParts(2026, 12, 29), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RateUsRule::IsDue(c.count, c.rated, c.shown, c.created, today), c.due)
            << c.count << " shown " << c.shown.ToString() << " created " << c.created.ToString();
    // 2024 is a leap year, so its last day is number 366.
    EXPECT_EQ(RateUsRule::DayOfYear(DateTime::FromParts(2024, 12, 31)), 366);
    // The later day comes first: day 1 after day 365 is one day on, not -364.
    EXPECT_EQ(RateUsRule::DayDifference(1, 365), 1);
    EXPECT_EQ(RateUsRule::DayDifference(3, 1), 2);
}

class PreCompleteWidgetTest : public GameWindowFixture {
  protected:
    PreCompleteWidget& widget() { return *window().preCompleteWidget; }
    float alpha() { return widget().canvasGroup->alpha; }
};

TEST_F(PreCompleteWidgetTest, GrowsInAlongASineAndFinishesWhileTheGameWindowIsClosed) {
    startPlaying();
    // At 0.5 s for the whole animation, each step of 0.125 s adds a quarter to the progress.
    widget().showTime = 0.5f;
    widget().Init();
    // The first step is taken at once, with the frame time of the frame it starts in.
    const float p0 = Frame / 0.5f;
    EXPECT_TRUE(widget().gameObject()->activeSelf());
    EXPECT_NEAR(alpha(), std::sin(p0 * Mathf::PI / 2), 1e-4f);
    world.Step(0.125f);
    EXPECT_NEAR(alpha(), std::sin((p0 + 0.25f) * Mathf::PI / 2), 1e-4f);
    EXPECT_NEAR(widget().transform().localScale().x, alpha(), 1e-6f);
    // The progress must go on from a quarter to a half while the window's object is inactive, so
    // the animation cannot depend on that object being active.
    window().gameObject()->SetActive(false);
    world.Step(0.125f);
    EXPECT_NEAR(alpha(), std::sin((p0 + 0.5f) * Mathf::PI / 2), 1e-4f)
        << "hosted by the window manager";
    window().gameObject()->SetActive(true);
    // This adds 1 to a progress already above 0.5. Unclamped, the sine would be past its peak and
    // back near 0.7.
    world.Step(0.5f);  // a long frame carries the progress well past 1
    EXPECT_FLOAT_EQ(alpha(), 1.f);
    EXPECT_FLOAT_EQ(widget().transform().localScale().y, 1.f);
}

TEST_F(PreCompleteWidgetTest, WithoutTheProgramAnimationItShowsAtItsLayoutLook) {
    startPlaying();
    widget().playProgramAnimation = false;
    // An alpha other than 0 or 1 shows that Init leaves the layout's value alone.
    widget().canvasGroup->alpha = 0.8f;
    widget().Init();
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(alpha(), 0.8f);
    EXPECT_FLOAT_EQ(widget().transform().localScale().x, 1.f);
}

}  // namespace
}  // namespace pp
