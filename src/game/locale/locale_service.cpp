/*
 * Keeps the current language's texts and the English ones in two maps and answers lookups from the
 * first, then the second. Creation loads English, then hands the stored or system language to
 * SetLanguage, which refills the current map, raises onLanguageChanged and re-runs the producers
 * of the registered text fields. Those producers and listeners may call back into the service,
 * which shapes the order of steps in Instance(), SetLanguage and RunLocalizedFieldAction.
 */
#include "game/locale/locale_service.h"

#include <set>

#include "engine/log.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/locale/player_language.h"
#include "game/locale/text_table_reader.h"
#include "platform/system_language.h"

namespace pp {

std::unique_ptr<LocaleService> LocaleService::_instance;

namespace {
// An empty string counts as blank. Only ASCII whitespace is recognised, so a text holding just a
// non-breaking space is not blank.
bool isBlank(const std::string& s) {
    for (unsigned char c : s)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
    return true;
}

// The length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
size_t utf8Length(unsigned char lead) {
    // Lead 0xE2 gives 3 and 0xD0 gives 2; continuation bytes (0x80 to 0xBF) and values from 0xF8
    // up give 1, so a caller always moves forward.
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}
}  // namespace

LocaleService& LocaleService::Instance() {
    if (!_instance) {
        static bool hookAdded = false;
        // The service may be built again after a reset, but the flag outlives it, so the hook is
        // added once.
        if (!hookAdded) {
            hookAdded = true;
            World::AddResetHook([] { _instance.reset(); });
        }
        // Set before loading, so that code reached from the first language change (field
        // producers, listeners) finds the service instead of building a second one.
        _instance.reset(new LocaleService());
        _instance->init();
    }
    return *_instance;
}

bool LocaleService::HasInstance() {
    return _instance != nullptr;
}

// Names are compared exactly, case included, and codes are appended unchanged to ResourcePrefix:
// "Spanish(LATAM)" reads "Localization/text_ES_LA". Hyphens and underscores in a code therefore
// matter.
LocaleService::LocaleService()
    : _supportedLanguages{
          {"English", "EN"},
          {"Russian", "RU"},
          {"German", "DE"},
          {"Spanish", "ES-EU"},
          {"French", "FR"},
          {"Spanish(LATAM)", "ES_LA"},
          {"Portuguese", "PT-EU"},
          {"Portuguese(BR)", "PT-BR"},
          {"Korean", "KO"},
          {"Japanese", "JA"},
          {"ChineseSimplified", "ZH-S"},
          {"ChineseTraditional", "ZH-T"},
          {"Italian", "IT"},
          {"Thai", "TH"},
          {"Indonesian", "ID"},
          {"Vietnamese", "VI"},
          {"Polish", "PL"},
          {"Turkish", "TR"},
      } {}

LocaleService::~LocaleService() = default;

void LocaleService::init() {
    // English goes first, so the fallback is in place when SetLanguage starts running listeners
    // and producers.
    SetDefaultLanguage();
    std::string stored = StoredPlayerLanguage();
    SetLanguage(stored.empty() ? SystemLanguage::Current() : stored);
    Log::Info("<color=yellow>LocaleService Run</color>");
}

void LocaleService::SetDefaultLanguage() {
    // SupportedLanguages() hands out a mutable list, so the English entry may be gone; "EN" then
    // still names the resource.
    std::string code = GetLanguageCode(DefaultLanguage).value_or("EN");
    auto table = LoadTextTable(ResourcePrefix + code);
    if (!table)
        Log::Error(std::string("The English texts (") + ResourcePrefix + code +
                   ") are missing or unreadable; every text shows its error marker");
    else
        for (const LocaleData& d : *table) SetDefaultLocale(&d);
    Log::Info(std::string("Default Language changed: ") + DefaultLanguage);
}

LanguageEntry LocaleService::SetLanguage(const std::string& lang, std::function<void()> callback) {
    const std::string requested = lang;  // `lang` may refer to _currentLanguage
    _currentLanguage = requested;
    std::optional<std::string> code = GetLanguageCode(requested);
    if (!code) {
        _currentLanguage = DefaultLanguage;
        code = GetLanguageCode(DefaultLanguage).value_or("EN");
    }
    auto table = LoadTextTable(ResourcePrefix + *code);
    // Covers a supported name whose table cannot be loaded. If English itself fails there is
    // nothing left to try, and the current table ends up empty.
    if (!table && _currentLanguage != DefaultLanguage) {
        _currentLanguage = DefaultLanguage;
        code = GetLanguageCode(DefaultLanguage).value_or("EN");
        table = LoadTextTable(ResourcePrefix + *code);
    }
    // The table is rebuilt from scratch, so no text of the previous language survives the
    // switch: an id the new language lacks falls back to English, never to the old language.
    _locales.clear();
    if (table)
        for (const LocaleData& d : *table) SetLocale(&d);

    // Raised after the table is filled, so listeners already read the new texts. It is raised even
    // when the language loaded is the one that was current before.
    onLanguageChanged.Raise();
    Log::Info("Language changed: " + requested + ", result: " + _currentLanguage);
    RunLocalizedFieldAction();
    if (callback) callback();
    return {_currentLanguage, *code};
}

std::string LocaleService::GetString(const std::string& localeId) const {
    auto current = _locales.find(localeId);
    auto english = defaultLocales.find(localeId);
    if (current != _locales.end()) {
        // A blank text gives way only if English has the id; otherwise the blank itself is
        // returned, not the error marker.
        if (isBlank(current->second.Text) && english != defaultLocales.end())
            return english->second.Text;
        return current->second.Text;
    }
    if (english != defaultLocales.end()) return english->second.Text;
    return "[Error=" + localeId + "]";
}

std::vector<std::string> LocaleService::GetStringArray(const std::string& localeId,
                                                       char delimiter) const {
    std::string text = GetString(localeId);
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(delimiter, start);
        if (at == std::string::npos) {
            // The last piece is added even when empty: with ',' the text "a,,b" gives "a", "" and
            // "b", "a," gives "a" and "", and an empty text gives one empty piece.
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

void LocaleService::store(std::map<std::string, LocaleData>& table, const LocaleData* data) {
    if (!data || data->LocaleId.empty()) return;
    // A repeated id replaces the earlier text, so the last entry of a table wins.
    table.insert_or_assign(data->LocaleId, *data);
}

void LocaleService::SetLocale(const LocaleData* localeData) {
    store(_locales, localeData);
}
void LocaleService::SetDefaultLocale(const LocaleData* localeData) {
    store(defaultLocales, localeData);
}

// Changes the current table alone, so the value is lost at the next SetLanguage, which clears that
// table.
void LocaleService::SetString(const std::string& localeId, const std::string& value) {
    LocaleData d(localeId, value);
    SetLocale(&d);
}

// Looks at the current table only; an id that GetString would answer from English still gives
// false here.
bool LocaleService::IsContainsLocale(const std::string& localeId) const {
    return _locales.count(localeId) != 0;
}

std::optional<std::string> LocaleService::GetLanguageCode(const std::string& lang) const {
    for (const LanguageEntry& l : _supportedLanguages)
        if (l.First == lang) return l.Second;
    return std::nullopt;
}

void LocaleService::AddLocalizedFieldAction(Text* textField, std::function<std::string()> func) {
    if (!textField || !func) return;
    // Entries are not checked for duplicates: a field registered twice runs both producers on a
    // refresh, and the later one's text stays.
    _localizedFieldAction.emplace_back(Ref<Text>(textField), func);
    textField->SetText(func());
}

void LocaleService::RunLocalizedFieldAction() {
    // By index: a producer may register further fields while the list is walked.
    for (size_t i = 0; i < _localizedFieldAction.size();) {
        Text* field = _localizedFieldAction[i].First.get();
        if (!field) {
            // The next entry slides into this index, so i is not advanced.
            _localizedFieldAction.erase(_localizedFieldAction.begin() + static_cast<long>(i));
            continue;
        }
        // Copied because a producer that registers another field can make the vector reallocate,
        // which would destroy the function while it runs.
        std::function<std::string()> produce = _localizedFieldAction[i].Second;
        field->SetText(produce());
        ++i;
    }
}

void LocaleService::PrintCharList() const {
    std::set<std::string> seen;
    std::string chars;
    for (const auto& [id, data] : _locales) {
        const std::string& t = data.Text;
        for (size_t i = 0; i < t.size();) {
            // The minimum keeps a sequence cut off at the end of the text within bounds: a lead
            // byte asking for 3 with 1 byte left takes 1.
            size_t n = std::min(utf8Length(static_cast<unsigned char>(t[i])), t.size() - i);
            std::string ch = t.substr(i, n);
            if (seen.insert(ch).second) chars += ch;
            i += n;
        }
    }
    Log::Info(chars);
}

}  // namespace pp
