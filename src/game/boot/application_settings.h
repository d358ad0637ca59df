// Facts of the application build, read from "Settings/ApplicationSettings".
#pragma once

#include <memory>
#include <string>

namespace pp {

class ApplicationSettings {
  public:
    static constexpr const char* ResourcePath = "Settings/ApplicationSettings";

    // The cached asset, loaded on first use (defaults, with an error logged, when the file is
    // missing or malformed).
    static ApplicationSettings& Instance();
    static std::shared_ptr<ApplicationSettings> Load(const std::string& path);

    std::string appVersion;
    std::string appVersionCode;
    std::string appName;
    std::string supportEmail;
};

}  // namespace pp
