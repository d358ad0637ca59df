/*
 * Checks how text tables are read: faults in single entries, faults that spoil a document, and the
 * shipped tables themselves. The fixture tests write files, call Start to load them and search the
 * log for messages that begin with the file's path. A faulty entry costs just itself, while a
 * broken document costs the whole language and English takes over. The last test reads the shipped
 * resources and holds each translation against the English table.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "game/locale/text_table_reader.h"
#include "locale_fixture.h"

namespace pp {
namespace {

// Matches a part of a line, so callers need not know what the log puts around the message.
bool logged(const std::string& part) {
    for (const LogLine& l : Log::History())
        if (l.text.find(part) != std::string::npos) return true;
    return false;
}

using TextResourceTest = LocaleFixture;

TEST_F(TextResourceTest, FaultyEntriesAreReportedByIndexAndTheRestIsRead) {
    WriteTexts("EN", R"([{"id": "a", "text": "A"}, {"id": "b", "text": "B"}])");
    // Indexes count from zero and include faulty entries, so the bare string is [1] although one
    // good entry precedes it.
    WriteTexts("RU", R"([
        {"id": "a", "text": "А"},
        "not an entry",
        {"id": 7, "text": "number id"},
        {"id": "b", "text": 12},
        {"text": "no id"}
    ])");
    LocaleService& s = Start("Russian");
    EXPECT_EQ(s.CurrentLanguage(), "Russian");
    EXPECT_EQ(s.GetString("a"), "А");
    EXPECT_EQ(s.GetString("b"), "B");  // unusable text: the English one shows
    std::string file = FileOf("RU");
    EXPECT_TRUE(logged(file + ": entry [1]: expected an object"));
    EXPECT_TRUE(logged(file + ": entry [2]: \"id\" must be a string"));
    // The id was readable before the text failed, so the message can name it.
    EXPECT_TRUE(logged(file + ": entry [3]: \"text\" of \"b\" must be a string"));
    EXPECT_TRUE(logged(file + ": entry [4]: no \"id\""));
}

TEST_F(TextResourceTest, ABrokenDocumentIsReportedAndEnglishIsUsed) {
    WriteTexts("EN", R"([{"id": "a", "text": "A"}])");
    struct Case {
        const char* content;
        const char* message;
    } cases[] = {
        {R"([{"id": "a", "text": "А"},)", "invalid JSON"},
        {R"({"id": "a", "text": "А"})", "the root must be an array"},
    };
    // The first document breaks off after a comma; the second is valid JSON but has an object at
    // its root. Both leave Russian without a table.
    for (const Case& c : cases) {
        WriteTexts("RU", c.content);
        // Cleared so that a message counts for its own case only.
        Log::ClearHistory();
        LocaleService& s = Start("Russian");
        EXPECT_EQ(s.CurrentLanguage(), "English") << c.content;
        EXPECT_EQ(s.GetString("a"), "A");
        EXPECT_TRUE(logged(FileOf("RU") + ": " + c.message)) << c.content;
        _world.reset();
    }
}

TEST_F(TextResourceTest, WithoutEnglishTextsEveryTextShowsItsErrorMarker) {
    // No file was written, so even the fallback language has no table and the lookup ends at the
    // marker.
    LocaleService& s = Start("English");
    EXPECT_EQ(s.GetString("level_number"), "[Error=level_number]");
    EXPECT_TRUE(logged("The English texts (Localization/text_EN) are missing"));
}

// The shipped texts: every language file reads without a fault, holds every English id, and
// keeps the placeholders of the English text.
TEST(ShippedTexts, ReadCleanlyAndMatchEnglish) {
    Resources::SetRoot(PP_ASSETS_DIR);
    Log::SetEcho(false);
    // The last loop rejects every error in the history, so lines from earlier tests have to go
    // first.
    Log::ClearHistory();
    auto english = LoadTextTable("Localization/text_EN");
    ASSERT_TRUE(english);
    std::map<std::string, std::string> en;
    for (auto& d : *english) en[d.LocaleId] = d.Text;

    // Ids the code asks for by name.
    for (const char* id : {"notification_title_return24", "notification_text_return24",
                           "notification_title_return48", "notification_text_return48",
                           "level_number", "level_passed", "day_number"})
        EXPECT_TRUE(en.count(id)) << id;

    const std::regex placeholder(R"(\{\d+\})");
    auto placeholders = [&](const std::string& t) {
        // A multiset ignores order but counts repeats: "{1} {0}" matches "{0} {1}", while a text
        // using {0} twice needs it twice in the translation.
        std::multiset<std::string> out;
        for (auto it = std::sregex_iterator(t.begin(), t.end(), placeholder);
             it != std::sregex_iterator(); ++it)
            out.insert(it->str());
        return out;
    };
    World world;  // the service lists the supported languages
    int shipped = 0;
    for (const LanguageEntry& lang : LocaleService::Instance().SupportedLanguages()) {
        const std::string& code = lang.Second;
        if (code == "EN") continue;
        auto table = LoadTextTable("Localization/text_" + code);
        if (!table) continue;  // not translated yet: English shows
        ++shipped;
        std::map<std::string, std::string> texts;
        for (auto& d : *table) texts[d.LocaleId] = d.Text;
        for (auto& [id, text] : en) {
            // Has to stop the test here, because texts[id] below would insert a missing id and
            // falsify the size check.
            ASSERT_TRUE(texts.count(id)) << code << " lacks " << id;
            EXPECT_EQ(placeholders(texts[id]), placeholders(text)) << code << " " << id;
            // The search finds nothing for an empty text as well as for one made of spaces, so
            // both fail.
            EXPECT_FALSE(texts[id].find_first_not_of(" ") == std::string::npos) << id;
        }
        // The English ids were all found above, so equal sizes mean that there are no extra ones.
        EXPECT_EQ(texts.size(), en.size()) << code << " has ids English lacks";
    }
    EXPECT_GE(shipped, 1) << "Russian at least";
    for (const LogLine& l : Log::History()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
    Log::SetEcho(true);
}

}  // namespace
}  // namespace pp
