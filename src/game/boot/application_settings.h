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
    // The application's identifier in the store (its package name) and the address of its
    // store page, to which the identifier is appended.
    std::string applicationIdentifier = "com.pencilpuzzle.game";
    std::string storeAddress = "market://details?id=";
};

}  // namespace pp
