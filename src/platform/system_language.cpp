/*
 * Turns locale codes into language names through one table, with Chinese decided separately by
 * script or country. Current answers with the forced text if there is one, and otherwise passes
 * SDL's first preferred locale to FromLocale. Force sends anything shaped like a locale code
 * through FromLocaleCode, which splits it and ends in FromLocale as well, so both routes share the
 * same mapping. The forced text lives in a function-local string, where empty means no override.
 */
#include "platform/system_language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include <SDL.h>

namespace pp {
namespace {

// Several codes may share a name, as "he" and "iw" do; lookup goes by code, so each code needs its
// own row.
struct LanguageCode {
    std::string_view code;  // ISO 639-1 (or the older alias some systems still report)
    std::string_view name;  // as the system-language enumeration spells it
};

// Every language of the enumeration, with the codes that stand for it.
constexpr std::array kLanguages = {
    LanguageCode{"af", "Afrikaans"},     LanguageCode{"ar", "Arabic"},
    LanguageCode{"eu", "Basque"},        LanguageCode{"be", "Belarusian"},
    LanguageCode{"bg", "Bulgarian"},     LanguageCode{"ca", "Catalan"},
    LanguageCode{"zh", "Chinese"},       LanguageCode{"cs", "Czech"},
    LanguageCode{"da", "Danish"},        LanguageCode{"nl", "Dutch"},
    LanguageCode{"en", "English"},       LanguageCode{"et", "Estonian"},
    LanguageCode{"fo", "Faroese"},       LanguageCode{"fi", "Finnish"},
    LanguageCode{"fr", "French"},        LanguageCode{"de", "German"},
    LanguageCode{"el", "Greek"},         LanguageCode{"he", "Hebrew"},
    LanguageCode{"iw", "Hebrew"},        LanguageCode{"hi", "Hindi"},
    LanguageCode{"hu", "Hungarian"},     LanguageCode{"is", "Icelandic"},
    LanguageCode{"id", "Indonesian"},    LanguageCode{"in", "Indonesian"},
    LanguageCode{"it", "Italian"},       LanguageCode{"ja", "Japanese"},
    LanguageCode{"ko", "Korean"},        LanguageCode{"lv", "Latvian"},
    LanguageCode{"lt", "Lithuanian"},    LanguageCode{"no", "Norwegian"},
    LanguageCode{"nb", "Norwegian"},     LanguageCode{"nn", "Norwegian"},
    LanguageCode{"pl", "Polish"},        LanguageCode{"pt", "Portuguese"},
    LanguageCode{"ro", "Romanian"},      LanguageCode{"ru", "Russian"},
    LanguageCode{"sh", "SerboCroatian"}, LanguageCode{"sr", "SerboCroatian"},
    LanguageCode{"hr", "SerboCroatian"}, LanguageCode{"bs", "SerboCroatian"},
    LanguageCode{"sk", "Slovak"},        LanguageCode{"sl", "Slovenian"},
    LanguageCode{"es", "Spanish"},       LanguageCode{"sv", "Swedish"},
    LanguageCode{"th", "Thai"},          LanguageCode{"tr", "Turkish"},
    LanguageCode{"uk", "Ukrainian"},     LanguageCode{"vi", "Vietnamese"},
};

// Names that no table row carries: FromLocale returns them from its Chinese branch and its
// fallback, so IsKnownName has to look here as well.
constexpr std::array<std::string_view, 3> kExtraNames = {"ChineseSimplified", "ChineseTraditional",
                                                         "Unknown"};

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string& forced() {
    static std::string f;
    return f;
}

// "ru", "pt_BR", "zh-Hant-TW": letters and separators only, starting with a 2-3 letter code.
bool looksLikeLocaleCode(std::string_view s) {
    size_t letters = 0;
    while (letters < s.size() && std::islower(static_cast<unsigned char>(s[letters]))) ++letters;
    // Only leading lowercase letters are counted, so "Russian" counts 0 and stays a name, while
    // "pt_BR" counts 2 and passes because '_' follows.
    if (letters < 2 || letters > 3) return false;
    if (letters == s.size()) return true;
    return s[letters] == '_' || s[letters] == '-' || s[letters] == '.' || s[letters] == '@';
}

}  // namespace

std::string SystemLanguage::FromLocale(std::string_view language, std::string_view country) {
    std::string lang = lower(language);
    if (lang.empty()) return "English";
    // Chinese is settled before the table is searched, since its plain "zh" row would lose the
    // variant. The country argument may also be a script, "hans" or "hant", which FromLocaleCode
    // passes in its place.
    if (lang == "zh") {
        std::string c = lower(country);
        if (c == "cn" || c == "sg" || c == "hans") return "ChineseSimplified";
        if (c == "tw" || c == "hk" || c == "mo" || c == "hant") return "ChineseTraditional";
        return "Chinese";
    }
    for (const auto& l : kLanguages)
        if (l.code == lang) return std::string(l.name);
    return "Unknown";
}

std::string SystemLanguage::FromLocaleCode(std::string_view code) {
    // Drop the encoding and modifier parts ("en_US.UTF-8", "sr_RS@latin").
    code = code.substr(0, std::min(code.find('.'), code.find('@')));
    size_t sep = code.find_first_of("_-");
    if (sep == std::string_view::npos) return FromLocale(code, {});
    std::string_view language = code.substr(0, sep);
    std::string_view rest = code.substr(sep + 1);
    // A script subtag ("zh-Hans-CN") decides for Chinese before the country does.
    std::string_view first = rest.substr(0, rest.find_first_of("_-"));
    // Four characters mark a script rather than a country. "zh-Hant-TW" passes "hant" on and gives
    // "ChineseTraditional" without looking at TW.
    if (first.size() == 4) {
        std::string script = lower(first);
        if (lower(language) == "zh" && (script == "hans" || script == "hant"))
            return FromLocale(language, script);
        // For other languages the script and its separator, five characters, are skipped:
        // "Latn-RS" becomes "RS". A script with nothing after it leaves an empty country.
        rest = rest.size() > 5 ? rest.substr(5) : std::string_view{};
    }
    return FromLocale(language, rest.substr(0, rest.find_first_of("_-")));
}

bool SystemLanguage::IsKnownName(std::string_view name) {
    for (const auto& l : kLanguages)
        if (l.name == name) return true;
    return std::find(kExtraNames.begin(), kExtraNames.end(), name) != kExtraNames.end();
}

void SystemLanguage::Force(std::string nameOrLocale) {
    // An empty text fails the shape test and is stored as it is, which clears the override.
    if (looksLikeLocaleCode(nameOrLocale)) nameOrLocale = FromLocaleCode(nameOrLocale);
    forced() = std::move(nameOrLocale);
}

std::string SystemLanguage::Current() {
    if (!forced().empty()) return forced();
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "English";
    std::string name = "English";
    // SDL ends its list with an entry whose language is null, so an empty list keeps "English".
    // The country may be null too and is then passed as empty text.
    if (locales[0].language)
        name = FromLocale(locales[0].language, locales[0].country ? locales[0].country : "");
    // One call frees the array together with its strings; name already holds its own copy.
    SDL_free(locales);
    return name;
}

}  // namespace pp
