// The advert configuration, read from "Settings/AdsSettings": the mediation SDK's account key
// and the advert unit identifiers, and how our simulated advert network behaves (load time,
// video length, forced failures). Values without the expected form are logged as errors
// naming the file and the field, and used as they stand.
#pragma once

#include <memory>
#include <string>

namespace pp {

class AdsSettings {
  public:
    static constexpr const char* ResourcePath = "Settings/AdsSettings";

    static AdsSettings& Instance();
    static std::shared_ptr<AdsSettings> Load(const std::string& path);
    bool Validate(const std::string& file) const;

    std::string sdkKey;                // 86 letters, digits, hyphens and underscores
    std::string rewardedAdUnitId;      // 16 hexadecimal digits
    std::string interstitialAdUnitId;  // 16 hexadecimal digits
    float loadDelay = 1.5f;
    float videoSeconds = 5;
    bool failLoading = false;
    bool failDisplaying = false;
};

}  // namespace pp
