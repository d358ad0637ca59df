/*
 * Exercises the locale service through small English, Russian and German tables: lookup with
 * fallback, replacing texts, switching language and splitting lists. The fixture writes the tables
 * before a world exists. Start then forces the system language and creates the world, and its
 * Instance() call makes the service, which picks its language from the forced one. A test that
 * needs other texts therefore has to write them before Start.
 */
#include <gtest/gtest.h>

#include "locale_fixture.h"

namespace pp {
namespace {

// The tables are uneven on purpose: an id may be blank, textless or absent in one language, so the
// answer shows which table it came from.
class LocaleServiceTest : public LocaleFixture {
  protected:
    void SetUp() override {
        LocaleFixture::SetUp();
        // "play" stands twice, so the entry read last has to win and "Play!" is the expected
        // English text.
        WriteTexts("EN", R"([
            {"id": "play", "text": "Play"},
            {"id": "blank_ru", "text": "Only English"},
            {"id": "missing_ru", "text": "English fallback"},
            {"id": "level_number", "text": "Level {0}"},
            {"id": "play", "text": "Play!"}
        ])");
        // The blank text has to fall through to English, and the entry without an id must not stop
        // the ones after it from loading.
        WriteTexts("RU", R"([
            {"id": "play", "text": "Играть"},
            {"id": "blank_ru", "text": "  "},
            {"id": "no_text"},
            {"text": "entry without id"},
            {"id": "only_ru", "text": "Только по-русски"},
            {"id": "list", "text": "a|b||c"}
        ])");
        // German holds a single id, so other texts seen after switching to it come from English or
        // are error markers.
        WriteTexts("DE", R"([{"id": "play", "text": "Spielen"}])");
    }
};

TEST_F(LocaleServiceTest, LooksUpTheCurrentLanguageAndFallsBackToEnglish) {
    LocaleService& s = Start("Russian");
    EXPECT_EQ(s.CurrentLanguage(), "Russian");
    EXPECT_EQ(s.GetString("play"), "Играть");
    EXPECT_EQ(s.GetString("blank_ru"), "Only English");        // blank here, English has it
    EXPECT_EQ(s.GetString("missing_ru"), "English fallback");  // absent here, English has it
    EXPECT_EQ(s.GetString("no_text"), " ");                    // no text, English lacks it too
    EXPECT_EQ(s.GetString("nowhere"), "[Error=nowhere]");
    EXPECT_FALSE(s.IsContainsLocale("entry without id"));
    // An entry without text still counts as contained, which is why its lookup gives a blank and
    // not the error marker.
    EXPECT_TRUE(s.IsContainsLocale("no_text"));
    EXPECT_TRUE(Log::Contains("Default Language changed: English"));
    EXPECT_TRUE(Log::Contains("Language changed: Russian, result: Russian"));
    EXPECT_TRUE(Log::Contains("<color=yellow>LocaleService Run</color>"));
}

TEST_F(LocaleServiceTest, LaterEntriesReplaceEarlierOnes) {
    LocaleService& s = Start("English");
    EXPECT_EQ(s.GetString("play"), "Play!");
    s.SetString("play", "Go");
    EXPECT_EQ(s.GetString("play"), "Go");
    s.SetLocale(nullptr);  // ignored
    LocaleData noId("", "x");
    // An entry with an empty id is refused like the null one, so nothing becomes reachable under
    // "".
    s.SetLocale(&noId);
    EXPECT_FALSE(s.IsContainsLocale(""));
}

TEST_F(LocaleServiceTest, UnsupportedOrMissingLanguagesGiveEnglish) {
    struct Case {
        const char* system;
        const char* expected;
    } cases[] = {
        {"Chinese", "English"}, {"Unknown", "English"}, {"Japanese", "English"},  // no resource
        {"German", "German"},   {"Russian", "Russian"},
    };
    for (const Case& c : cases) {
        LocaleService& s = Start(c.system);
        EXPECT_EQ(s.CurrentLanguage(), c.expected) << c.system;
        EXPECT_TRUE(
            Log::Contains(std::string("Language changed: ") + c.system + ", result: " + c.expected))
            << c.system;
        // Start builds the new World before the assignment drops the old one, so without this
        // reset two worlds would exist at once.
        _world.reset();
    }
}

TEST_F(LocaleServiceTest, SetLanguageRaisesTheEventThenCallsBack) {
    LocaleService& s = Start("English");
    std::vector<std::string> calls;
    // The listener reads a text itself, so "changed:Играть" proves that the new table is in place
    // before the event is raised.
    s.onLanguageChanged.Add([&] { calls.push_back("changed:" + s.GetString("play")); });
    LanguageEntry result = s.SetLanguage("Russian", [&] { calls.push_back("callback"); });
    EXPECT_EQ(result, LanguageEntry("Russian", "RU"));
    EXPECT_EQ(calls, (std::vector<std::string>{"changed:Играть", "callback"}));

    result = s.SetLanguage("Klingon");
    EXPECT_EQ(result, LanguageEntry("English", "EN"));
    EXPECT_EQ(s.CurrentLanguage(), "English");
    // Two calls came from the first switch; the second passes no callback and adds the event
    // alone.
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_TRUE(Log::Contains("Language changed: Klingon, result: English"));
}

TEST_F(LocaleServiceTest, SwitchingLanguagesLeavesNoTextOfThePreviousOne) {
    LocaleService& s = Start("Russian");
    EXPECT_EQ(s.GetString("only_ru"), "Только по-русски");
    s.SetLanguage("German");
    EXPECT_EQ(s.GetString("play"), "Spielen");
    EXPECT_EQ(s.GetString("missing_ru"), "English fallback");
    EXPECT_EQ(s.GetString("only_ru"), "[Error=only_ru]");
    s.SetLanguage(s.CurrentLanguage());  // reloading the current language by its own name
    EXPECT_EQ(s.CurrentLanguage(), "German");
}

TEST_F(LocaleServiceTest, StringArraysKeepEmptyPieces) {
    LocaleService& s = Start("Russian");
    // The two neighbouring separators in "a|b||c" enclose an empty piece, which is kept, so there
    // are four pieces.
    EXPECT_EQ(s.GetStringArray("list", '|'), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(s.GetStringArray("nowhere", '|'), (std::vector<std::string>{"[Error=nowhere]"}));
}

TEST_F(LocaleServiceTest, SupportedLanguagesInSettingsOrder) {
    LocaleService& s = Start("English");
    const auto& langs = s.SupportedLanguages();
    ASSERT_EQ(langs.size(), 18u);
    EXPECT_EQ(langs.front(), LanguageEntry("English", "EN"));
    EXPECT_EQ(langs[5], LanguageEntry("Spanish(LATAM)", "ES_LA"));
    EXPECT_EQ(langs.back(), LanguageEntry("Turkish", "TR"));
    EXPECT_EQ(s.GetLanguageCode("Spanish(LATAM)"), "ES_LA");
    EXPECT_EQ(s.GetLanguageCode("Portuguese(BR)"), "PT-BR");
    EXPECT_EQ(s.GetLanguageCode("Chinese"), std::nullopt);
}

TEST_F(LocaleServiceTest, CharListHoldsEachCharacterOnceInOrder) {
    // Replaces the fixture's English table. "aбa" gives a and б, then "бc€a" adds c and €.
    // Characters of several bytes must be compared whole.
    WriteTexts("EN", R"([{"id": "a", "text": "aбa"}, {"id": "b", "text": "бc€a"}])");
    LocaleService& s = Start("English");
    Log::ClearHistory();
    s.PrintCharList();
    EXPECT_EQ(Log::Last(1).at(0), "aбc€");
}

TEST_F(LocaleServiceTest, AFreshWorldGivesAFreshService) {
    Start("Russian").SetString("temp", "x");
    _world.reset();
    EXPECT_FALSE(LocaleService::HasInstance());
    EXPECT_EQ(Start("Russian").GetString("temp"), "[Error=temp]");
}

}  // namespace
}  // namespace pp
