// The device's system language, named as the engine's system-language enumeration spells it
// ("English", "Russian", "ChineseSimplified", "Chinese", "Unknown", ...).
//
// The language comes from the user's preferred locales as SDL reports them (the first one
// wins). No preferred locale at all (the C locale) means "English"; a language the
// enumeration does not know means "Unknown". The executable can force a language from the
// command line.
#pragma once

#include <string>
#include <string_view>

namespace pp {

class SystemLanguage {
  public:
    // The system language: the forced one when set, otherwise the first preferred locale.
    static std::string Current();

    // Forces Current() to answer `nameOrLocale`: either a language name ("Russian",
    // "Spanish(LATAM)") kept as it is, or a locale code ("ru", "pt_BR", "zh-TW") mapped to
    // its name. An empty text removes the override.
    static void Force(std::string nameOrLocale);

    // The enumeration name of an ISO 639 language code with an optional ISO 3166 country
    // code (case does not matter): ("ru", "") -> "Russian", ("zh", "TW") -> "ChineseTraditional",
    // ("zh", "") -> "Chinese", ("xx", "") -> "Unknown". An empty language gives "English".
    static std::string FromLocale(std::string_view language, std::string_view country);

    // A locale code as one text ("pt_BR", "pt-BR", "en_US.UTF-8", "sr@latin") -> its name.
    static std::string FromLocaleCode(std::string_view code);

    // Whether `name` is one of the names of the system-language enumeration.
    static bool IsKnownName(std::string_view name);
};

}  // namespace pp
