#include "platform/device_info.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/platform.h"
#include "platform/system_language.h"

namespace pp {
namespace fs = std::filesystem;

namespace {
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

// The language facts live in SystemLanguage, so that the player record's first-run language
// and the locale service's fallback always agree, override included.
void DeviceInfo::SetSystemLanguageOverride(std::optional<std::string> name) {
    SystemLanguage::Force(name.value_or(""));
}

std::string DeviceInfo::LanguageNameForCode(const std::string& language,
                                            const std::string& country) {
    return SystemLanguage::FromLocale(language, country);
}

std::string DeviceInfo::SystemLanguageName() {
    return SystemLanguage::Current();
}

}  // namespace pp
