// Facts of the device: a unique identifier for this installation and the system language.
#pragma once

#include <optional>
#include <string>

namespace pp {

struct DeviceInfo {
    // 32 lowercase hex digits, generated once and kept in the file "device_id" of the data
    // folder (Platform::DataDir()); the same value on every later call and start.
    static std::string UniqueIdentifier();

    // The system language named as the engine's system-language enumeration spells it
    // ("English", "Russian", "ChineseSimplified", ..., "Unknown"), from the preferred locales;
    // no locale at all reads as "English". An override (the --lang option, tests) wins.
    static std::string SystemLanguageName();
    static void SetSystemLanguageOverride(std::optional<std::string> name);
    // The name for a language code such as "en", "pt" or "zh" with its region ("TW").
    static std::string LanguageNameForCode(const std::string& language, const std::string& country);
};

}  // namespace pp
