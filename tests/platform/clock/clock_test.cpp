#include "platform/clock/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/world.h"

namespace pp::test {
namespace {

// Runs a test in a named time zone and restores the process's zone afterwards.
class ZoneScope {
  public:
    explicit ZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ")) _old = old;
        _had = std::getenv("TZ") != nullptr;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope() {
        if (_had)
            setenv("TZ", _old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::string _old;
    bool _had = false;
};

std::string localText(std::int64_t utcMs) {
    return Clock::FormatLocal(utcMs);
}

TEST(ClockTest, ParsesLocalAndZonedTimesAndRefusesOthers) {
    ZoneScope zone("Europe/Berlin");
    struct Case {
        const char* text;
        const char* local;  // FormatLocal of the result, or nullptr for an error
    } cases[] = {
        {"2026-12-24T09:30:00", "2026-12-24T09:30:00+01:00"},
        {"2026-12-24T09:30", "2026-12-24T09:30:00+01:00"},
        {"2026-12-24", "2026-12-24T00:00:00+01:00"},
        {"2026-07-01 12:00:00", "2026-07-01T12:00:00+02:00"},
        {"2026-12-24T09:30:00Z", "2026-12-24T10:30:00+01:00"},
        {"2026-12-24T09:30:00+03:00", "2026-12-24T07:30:00+01:00"},
        {"2026-12-24T09:30:00-05:30", "2026-12-24T16:00:00+01:00"},
        // 02:30 on the night clocks go forward does not exist: read after the skip.
        {"2026-03-29T02:30:00", "2026-03-29T03:30:00+02:00"},
        // 02:30 on the night clocks go back exists twice: the first one (summer time).
        {"2026-10-25T02:30:00", "2026-10-25T02:30:00+02:00"},
        {"2026-02-30T10:00:00", nullptr},
        {"2026-12-24T24:00:00", nullptr},
        {"24.12.2026", nullptr},
        {"2026-12-24T09:30:00+3", nullptr},
        {"2026-12-24T09:30:00 trailing", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        std::string error;
        auto t = Clock::ParseIso(c.text, error);
        if (c.local) {
            ASSERT_TRUE(t) << c.text << ": " << error;
            EXPECT_EQ(localText(*t), c.local) << c.text;
        } else {
            EXPECT_FALSE(t) << c.text;
            EXPECT_NE(error.find(c.text), std::string::npos) << error;
        }
    }
}

TEST(ClockTest, AdvancingCrossesMidnightAndDaylightSavingOnTheWallClock) {
    ZoneScope zone("Europe/Berlin");
    World w;
    std::string error;
    Clock::Freeze(true);
    Clock::SetUtc(*Clock::ParseIso("2026-03-28T23:30:00", error));
    EXPECT_EQ(Clock::LocalNow().day, 28);
    Clock::Advance(3600);
    LocalCalendarTime t = Clock::LocalNow();
    EXPECT_EQ(t.day, 29);
    EXPECT_EQ(t.hour, 0);
    EXPECT_EQ(t.minute, 30);
    // 24 hours later the wall clock reads one hour more: the night was an hour short.
    Clock::Advance(24 * 3600);
    EXPECT_EQ(localText(Clock::UtcMillis()), "2026-03-30T01:30:00+02:00");
    Clock::Advance(-48 * 3600);
    EXPECT_EQ(localText(Clock::UtcMillis()), "2026-03-28T00:30:00+01:00");
}

TEST(ClockTest, ASetClockKeepsRunningAndTheWorldTearDownRestoresTheSystemClock) {
    std::string error;
    const std::int64_t start = *Clock::ParseIso("2001-02-03T04:05:06Z", error);
    {
        World w;
        Clock::SetUtc(start);
        std::int64_t a = Clock::UtcMillis();
        EXPECT_GE(a, start);
        EXPECT_LT(a, start + 60'000);
        Clock::Freeze(true);
        std::int64_t frozen = Clock::UtcMillis();
        EXPECT_EQ(Clock::UtcMillis(), frozen);
        Clock::Freeze(false);
        EXPECT_GE(Clock::UtcMillis(), frozen);
    }
    EXPECT_GT(Clock::UtcMillis(), start + 365LL * 86'400'000);
}

}  // namespace
}  // namespace pp::test
