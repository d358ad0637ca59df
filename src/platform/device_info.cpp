#include "platform/device_info.h"

#include <SDL.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/platform.h"

namespace pp {
namespace fs = std::filesystem;

namespace {
std::optional<std::string>& languageOverride() {
    static std::optional<std::string> o;
    return o;
}

std::string newIdentifier() {
    std::random_device rd;
    std::string out;
    static const char* hex = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) out += hex[rd() & 15];
    return out;
}

bool validIdentifier(const std::string& s) {
    if (s.size() < 8 || s.size() > 128) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    return true;
}
}  // namespace

std::string DeviceInfo::UniqueIdentifier() {
    // Cached per data folder: tests move the folder between cases.
    static std::string cachedDir, cachedId;
    const std::string& dir = Platform::DataDir();
    if (dir == cachedDir && !cachedId.empty()) return cachedId;
    fs::path file = fs::path(dir) / "device_id";
    std::string id;
    {
        std::ifstream in(file);
        std::getline(in, id);
    }
    if (!validIdentifier(id)) {
        id = newIdentifier();
        // Written beside and renamed into place, so a stopped process leaves no half file.
        fs::path tmp = file;
        tmp += ".tmp";
        {
            std::ofstream out(tmp, std::ios::trunc);
            out << id << "\n";
        }
        std::error_code ec;
        fs::rename(tmp, file, ec);
    }
    cachedDir = dir;
    cachedId = id;
    return id;
}

void DeviceInfo::SetSystemLanguageOverride(std::optional<std::string> name) { languageOverride() = std::move(name); }

std::string DeviceInfo::LanguageNameForCode(const std::string& language, const std::string& country) {
    static const std::pair<const char*, const char*> names[] = {
        {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
        {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},
        {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},   {"fo", "Faroese"},
        {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},     {"el", "Greek"},
        {"he", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},  {"id", "Indonesian"},
        {"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},
        {"lt", "Lithuanian"}, {"nb", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},
        {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},    {"sr", "SerboCroatian"},
        {"hr", "SerboCroatian"}, {"sk", "Slovak"},  {"sl", "Slovenian"},  {"es", "Spanish"},
        {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},
        {"vi", "Vietnamese"}, {"hi", "Hindi"},
    };
    std::string lang;
    for (char c : language) lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lang == "zh") {
        if (country == "TW" || country == "HK" || country == "MO") return "ChineseTraditional";
        return "ChineseSimplified";
    }
    for (auto& [code, name] : names)
        if (lang == code) return name;
    return "Unknown";
}

std::string DeviceInfo::SystemLanguageName() {
    if (languageOverride()) return *languageOverride();
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "English";
    std::string name = "English";
    if (locales[0].language)
        name = LanguageNameForCode(locales[0].language, locales[0].country ? locales[0].country : "");
    SDL_free(locales);
    return name;
}

}  // namespace pp
