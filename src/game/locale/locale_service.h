// The texts of the game in the player's language, with English as the fallback.
//
// The service is created on first use of Instance() and lives until the world is torn down
// (in the game: for the whole process). It keeps two tables: the current language's and the
// English one. Both are filled from the text resources "Localization/text_" + language code.
// GetString(id) answers the current language's text, the English text when the current one
// is missing or blank, and "[Error=" + id + "]" when neither table holds the id.
//
// On creation the language is the one stored in the player record, or the device's system
// language when none is stored; a name that is not supported, or whose resource is missing,
// gives English. SetLanguage switches at run time and raises onLanguageChanged.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui/text.h"
#include "game/locale/locale_data.h"
#include "game/locale/pair.h"

namespace pp {

// A supported language: its name (First, what CurrentLanguage holds) and its code (Second,
// what the resource name ends with).
using LanguageEntry = Pair<std::string, std::string>;
// A text field refreshed on every language change (First) with the function that produces
// its text (Second).
using LocalizedField = Pair<Ref<Text>, std::function<std::string()>>;

class LocaleService {
  public:
    static constexpr const char* DefaultLanguage = "English";
    static constexpr const char* ResourcePrefix = "Localization/text_";

    // The service, created (and its languages loaded) on the first call.
    static LocaleService& Instance();
    // Whether the service has been created.
    static bool HasInstance();

    std::string GetString(const std::string& localeId) const;
    // GetString(localeId) split at every `delimiter` (empty pieces kept).
    std::vector<std::string> GetStringArray(const std::string& localeId, char delimiter) const;

    // Loads language `lang` (a name of SupportedLanguages()); falls back to English when the
    // name is not supported or has no resource. Raises onLanguageChanged, refreshes the
    // registered text fields, then calls `callback` (may be empty). Returns the name actually
    // loaded and its code.
    LanguageEntry SetLanguage(const std::string& lang, std::function<void()> callback = {});
    // Loads the English table used as the fallback.
    void SetDefaultLanguage();

    void SetLocale(const LocaleData* localeData);
    void SetDefaultLocale(const LocaleData* localeData);
    void SetString(const std::string& localeId, const std::string& value);
    bool IsContainsLocale(const std::string& localeId) const;

    // The code of a supported language name, none for any other name.
    std::optional<std::string> GetLanguageCode(const std::string& lang) const;

    // Registers `textField` to be refreshed with `func()` on every language change, and sets
    // its text now. A field whose object is destroyed is dropped at the next refresh.
    void AddLocalizedFieldAction(Text* textField, std::function<std::string()> func);
    // Refreshes every registered field, dropping those whose object is gone.
    void RunLocalizedFieldAction();

    // Logs every distinct character of the current table's texts once, in order of first
    // occurrence (to choose the characters a font must hold).
    void PrintCharList() const;

    const std::string& CurrentLanguage() const { return _currentLanguage; }
    // The supported languages in the order the settings window steps through them.
    std::vector<LanguageEntry>& SupportedLanguages() { return _supportedLanguages; }
    const std::vector<LanguageEntry>& SupportedLanguages() const { return _supportedLanguages; }
    std::vector<LocalizedField>& LocalizedFieldAction() { return _localizedFieldAction; }

    // Raised after a new language has been loaded.
    Action onLanguageChanged;
    // The English table (read-only for callers; filled by SetDefaultLanguage).
    std::map<std::string, LocaleData> defaultLocales;

    LocaleService(const LocaleService&) = delete;
    LocaleService& operator=(const LocaleService&) = delete;
    ~LocaleService();

  private:
    LocaleService();
    void init();
    void store(std::map<std::string, LocaleData>& table, const LocaleData* data);

    static std::unique_ptr<LocaleService> _instance;

    std::map<std::string, LocaleData> _locales;  // the current language
    std::vector<LanguageEntry> _supportedLanguages;
    std::vector<LocalizedField> _localizedFieldAction;
    std::string _currentLanguage;
};

}  // namespace pp
