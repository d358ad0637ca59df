// Outside JSON text: every kind of bad input is one error naming the file and the place.
#include <gtest/gtest.h>

#include <string>

#include "engine/json_text.h"

namespace pp {
namespace {

// Gives depth opening and depth closing characters around nothing: nested(3, '[', ']') is
// "[[[]]]".
std::string nested(int depth, char open, char close) {
    return std::string(depth, open) + std::string(depth, close);
}

// Columns count from 1. In the "children" case the prefix is 14 characters and already opens two
// levels, so the 255th inner bracket is level 257, the first one too deep, and stands at 14 + 255
// = 269.
TEST(JsonText, BadInputNamesTheFileAndThePlace) {
    struct Case {
        std::string text;
        std::string expected;
    } cases[] = {
        {"{\"a\": 1e400}", "line 1, column 7"},  // beyond double's range
        {"{\"a\": 1,\n \"b\": -1e400}", "line 2, column 7"},
        {"[1, 2,\n  3,]", "line 2"},  // malformed
        {nested(100000, '[', ']'), "nest deeper than 256 levels"},
        {"{\"children\": [" + nested(300, '[', ']') + "]}", "line 1, column 269"},
        {"", "line 1, column 1"},
    };
    for (const Case& c : cases) {
        try {
            ParseJsonText(c.text, "Levels/Level0042.json");
            ADD_FAILURE() << "no error for " << c.text.substr(0, 40);
        } catch (const JsonTextError& e) {
            std::string msg = e.what();
            // rfind with start 0 can only match at the very beginning, so the message must open
            // with the file name.
            EXPECT_EQ(msg.rfind("Levels/Level0042.json: ", 0), 0u) << msg;
            EXPECT_NE(msg.find(c.expected), std::string::npos) << msg;
        }
    }
}

TEST(JsonText, NestingUpToTheLimitAndLargeFiniteNumbersRead) {
    // Exactly 256 levels are still accepted. The size is 1 because the outermost array holds just
    // the next one.
    EXPECT_EQ(ParseJsonText(nested(256, '[', ']'), "f").size(), 1u);
    EXPECT_DOUBLE_EQ(ParseOrderedJsonText("[1e308]", "f")[0].get<double>(), 1e308);
    // Brackets inside strings are not nesting.
    EXPECT_NO_THROW(ParseJsonText("[\"" + std::string(1000, '[') + "\\\"\"]", "f"));
}

TEST(JsonText, WholeNumbersAndFloatsOnlyWithinRange) {
    using nlohmann::json;
    // A number written as a float is accepted when it has no fraction.
    EXPECT_EQ(JsonWholeNumber<int>(json(3.0)), 3);
    EXPECT_EQ(JsonWholeNumber<int>(json(-2147483648LL)), -2147483648LL);
    EXPECT_FALSE(JsonWholeNumber<int>(json(2147483648LL)));
    EXPECT_FALSE(JsonWholeNumber<int>(json(1e300)));
    EXPECT_FALSE(JsonWholeNumber<int>(json(2.5)));
    // This is 2^63, one more than the largest int64. That largest value itself rounds to 2^63 as a
    // double, so a plain "not greater than" check in doubles would let it through.
    EXPECT_FALSE(JsonWholeNumber<std::int64_t>(json(9223372036854775808.0)));
    EXPECT_FALSE(JsonWholeNumber<std::int64_t>(json(18446744073709551615ULL)));
    EXPECT_FALSE(JsonWholeNumber<unsigned>(json(-1)));
    EXPECT_FALSE(JsonWholeNumber<int>(json("3")));
    EXPECT_FLOAT_EQ(*JsonFloat(json(0.5)), 0.5f);
    // The largest float is about 3.4e38, so 1e39 fits a double but not a float.
    EXPECT_FALSE(JsonFloat(json(1e39)));
}

}  // namespace
}  // namespace pp
