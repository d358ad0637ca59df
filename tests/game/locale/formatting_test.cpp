/*
 * Pins down conversions between values and text: durations, Unix times, comma-separated whole
 * numbers and numbered placeholders. The helpers are called statically and checked independently
 * of each other. Faulty input is expected to give a usable result instead of a failure: extreme
 * times are clamped, bad list pieces dropped and bad placeholders left as written.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/log.h"
#include "game/locale/date_time_extensions.h"
#include "game/locale/string_parser.h"
#include "game/locale/text_format.h"

namespace pp {
namespace {

TEST(DateTimeExtensions, TimeSpansAsText) {
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"},
        {59, "00:59"},
        {59.9, "00:59"},
        {61, "01:01"},
        {3599, "59:59"},
        {3600, "01:00:00"},
        {86399, "23:59:59"},
        {86400, "1 DAYS 00:00:00"},
        {90061, "1 DAYS 01:01:01"},
        {12 * 86400 + 5, "12 DAYS 00:00:05"},
        {-61, "-01:01"},
    };
    // Hours and days appear once they are reached: 3599 is 59:59, 3600 is 01:00:00. 90061 = 86400
    // + 3600 + 60 + 1 shows one of each unit, and the fraction of 59.9 is cut, not rounded.
    for (const Case& c : cases)
        EXPECT_EQ(DateTimeExtensions::TimeSpanToString(std::chrono::duration<double>(c.seconds)),
                  c.text)
            << c.seconds;
    EXPECT_EQ(DateTimeExtensions::TimeSpanToString(90061), "1 DAYS 01:01:01");
    EXPECT_EQ(DateTimeExtensions::TimeSpanToString(std::chrono::minutes(2)), "02:00");
}

TEST(DateTimeExtensions, UnixTimeAndSecondsSinceTheMinimum) {
    EXPECT_EQ(DateTimeExtensions::FromUnixTime(0), DateTime::FromParts(1970, 1, 1));
    EXPECT_EQ(DateTimeExtensions::FromUnixTime(946684800), DateTime::FromParts(2000, 1, 1));
    EXPECT_EQ(DateTimeExtensions::ToUnixTime(DateTime::FromParts(2000, 1, 1)), 946684800);
    EXPECT_EQ(DateTimeExtensions::ToUnixTime(DateTime::FromParts(1969, 12, 31, 23, 59, 59)), -1);
    // Truncated towards zero on both sides of the epoch.
    EXPECT_EQ(DateTimeExtensions::ToUnixTime(DateTime::FromParts(1970, 1, 1).AddSeconds(1.9)), 1);
    EXPECT_EQ(DateTimeExtensions::ToUnixTime(DateTime::FromParts(1970, 1, 1).AddSeconds(-1.9)), -1);
    // The extreme inputs clamp to the ends of the DateTime range; the upper end is the last whole
    // second of year 9999.
    EXPECT_EQ(DateTimeExtensions::FromUnixTime(INT64_MIN), DateTime::MinValue());
    EXPECT_EQ(DateTimeExtensions::FromUnixTime(INT64_MAX),
              DateTime::FromParts(9999, 12, 31, 23, 59, 59));
    // Counting starts at 1 January of year 1, so the second day begins after 86400 seconds.
    EXPECT_DOUBLE_EQ(DateTimeExtensions::TotalSeconds(DateTime::FromParts(1, 1, 2)), 86400.0);
}

TEST(StringParser, ListsRoundTrip) {
    EXPECT_EQ(StringParser::IntListToString({0, 2, 5}), "0,2,5");
    EXPECT_EQ(StringParser::IntListToString({}), "");
    EXPECT_EQ(StringParser::IntListToString({-3}), "-3");
    EXPECT_EQ(StringParser::StringToIntList("0 , 2 ,5"), (std::vector<int>{0, 2, 5}));
    // Blanks are removed even inside a number, so "1 2" reads as 12.
    EXPECT_EQ(StringParser::StringToIntList(" 1 2 ,+3,-4\t"), (std::vector<int>{12, 3, -4}));
    EXPECT_TRUE(StringParser::StringToIntList("").empty());
    EXPECT_TRUE(StringParser::StringToIntList("  ").empty());
}

TEST(StringParser, DamagedPiecesAreSkippedAndTheRestKept) {
    Log::SetEcho(false);
    // The size check below covers the whole history, so entries from earlier tests have to go
    // first.
    Log::ClearHistory();
    EXPECT_EQ(StringParser::StringToIntList("1,,2,x,3,99999999999,+-4,-,5,"),
              (std::vector<int>{1, 2, 3, 5}));
    EXPECT_TRUE(Log::Contains(
        "Number list \"1,,2,x,3,99999999999,+-4,-,5,\": \"x\" is not a whole number; skipped"));
    // The empty pieces, between the doubled commas and after the last one, are skipped without a
    // message.
    EXPECT_EQ(Log::History().size(), 4u);  // x, the overflow, +-4 and -
    Log::SetEcho(true);
}

TEST(TextFormat, FillsPlaceholdersAndLeavesFaultyOnesAsWritten) {
    struct Case {
        const char* format;
        const char* text;
    } cases[] = {
        {"Level {0}", "Level 7"},
        {"{1} of {0}", "x of 7"},
        {"{0}{0}", "77"},
        {"Day {0:00}", "Day 07"},
        {"{0:0000}", "0007"},
        {"{{0}} {0}", "{0} 7"},
        {"{2} left", "{2} left"},  // no third value
        {"{0 } {a} {", "{0 } {a} {"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TextFormat::Format(c.format, 7, "x"), c.text) << c.format;
    EXPECT_EQ(TextFormat::Fill("Уровень {0}", {"12"}), "Уровень 12");
    // The zeros set a minimum number of digits and the minus sign comes on top, so the result is
    // -03 and not -3.
    EXPECT_EQ(TextFormat::Format("{0:00}", -3), "-03");
}

}  // namespace
}  // namespace pp
