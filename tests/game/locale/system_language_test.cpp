/*
 * Checks how locale codes become language names and how the current language is found, from a
 * forced value or else from the environment. Both sources belong to the whole process, so a
 * setting reaches later tests unless it is undone. Forcing an empty string hands the choice back
 * to the environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/system_language.h"

namespace pp {
namespace {

TEST(SystemLanguage, LocaleCodesMapToEnumerationNames) {
    struct Case {
        const char* code;
        const char* name;
    } cases[] = {
        {"en_US.UTF-8", "English"},
        {"ru_RU", "Russian"},
        {"ru", "Russian"},
        {"de_AT", "German"},
        {"es_MX", "Spanish"},  // no Latin-American system language: plain Spanish
        {"pt_BR", "Portuguese"},
        {"pt-PT", "Portuguese"},
        {"zh_CN", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"},
        {"zh_TW", "ChineseTraditional"},
        {"zh_HK.UTF-8", "ChineseTraditional"},
        {"zh-Hans", "ChineseSimplified"},
        {"zh-Hant-TW", "ChineseTraditional"},
        {"zh", "Chinese"},
        {"ja_JP", "Japanese"},
        {"ko_KR", "Korean"},
        {"th_TH", "Thai"},
        {"id_ID", "Indonesian"},
        {"in_ID", "Indonesian"},
        {"vi_VN", "Vietnamese"},
        {"pl_PL", "Polish"},
        {"tr_TR", "Turkish"},
        {"it_IT", "Italian"},
        {"fr_CA", "French"},
        {"nb_NO", "Norwegian"},
        {"sr_RS@latin", "SerboCroatian"},
        {"UK_ua", "Ukrainian"},
        {"eo", "Unknown"},
        {"", "English"},
    };
    // Among these rows the part after the language matters for Chinese alone: zh_SG is simplified,
    // zh_HK traditional, and a bare zh stays "Chinese". Encoding and modifier are ignored, as is
    // case in "UK_ua".
    for (const Case& c : cases) EXPECT_EQ(SystemLanguage::FromLocaleCode(c.code), c.name) << c.code;
}

TEST(SystemLanguage, ForcedLanguageTakesNamesAsTheyAreAndMapsLocaleCodes) {
    SystemLanguage::Force("Spanish(LATAM)");
    // This is no enumeration name, yet it is kept as given, while "ru_RU" below is mapped as a
    // locale code.
    EXPECT_EQ(SystemLanguage::Current(), "Spanish(LATAM)");
    SystemLanguage::Force("ru_RU");
    EXPECT_EQ(SystemLanguage::Current(), "Russian");
    SystemLanguage::Force("Chinese");
    EXPECT_EQ(SystemLanguage::Current(), "Chinese");
    SystemLanguage::Force("");
}

TEST(SystemLanguage, ComesFromThePreferredLocaleAndTheCLocaleMeansEnglish) {
    SystemLanguage::Force("");
    const char* lang = std::getenv("LANG");
    const char* language = std::getenv("LANGUAGE");
    // Copied because the pointers from getenv may become invalid once the environment is changed.
    std::string savedLang = lang ? lang : "", savedLanguage = language ? language : "";
    // By the usual precedence both of these outrank LANG and would hide the values set below.
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");

    setenv("LANG", "ru_RU.UTF-8", 1);
    EXPECT_EQ(SystemLanguage::Current(), "Russian");
    setenv("LANG", "C", 1);
    EXPECT_EQ(SystemLanguage::Current(), "English");

    // A variable that was unset is removed again, not left behind as an empty one.
    if (lang)
        setenv("LANG", savedLang.c_str(), 1);
    else
        unsetenv("LANG");
    if (language) setenv("LANGUAGE", savedLanguage.c_str(), 1);
}

TEST(SystemLanguage, KnowsTheEnumerationNames) {
    for (const char* n : {"English", "Russian", "Chinese", "ChineseSimplified", "Unknown"})
        EXPECT_TRUE(SystemLanguage::IsKnownName(n)) << n;
    EXPECT_FALSE(SystemLanguage::IsKnownName("Spanish(LATAM)"));
    // Names are matched with their case.
    EXPECT_FALSE(SystemLanguage::IsKnownName("russian"));
}

}  // namespace
}  // namespace pp
