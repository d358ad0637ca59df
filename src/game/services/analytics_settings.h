// The analytics configuration, read from "Settings/AnalyticsSettings": the attribution SDK's
// developer key and the application's store identifier, and the page the internet probe
// fetches with its time-outs. Values that do not have the expected form are logged as errors
// naming the file and the field, and used as they stand.
#pragma once

#include <memory>
#include <string>

namespace pp {

class AnalyticsSettings {
  public:
    static constexpr const char* ResourcePath = "Settings/AnalyticsSettings";

    static AnalyticsSettings& Instance();
    // Reads and checks an asset; raises ContentError naming the file and the field.
    static std::shared_ptr<AnalyticsSettings> Load(const std::string& path);
    // Logs an error for each field whose value has not the expected form; returns whether all
    // fields are well formed. `file` names the asset in the messages.
    bool Validate(const std::string& file) const;

    std::string appsFlyerDevKey;  // 22 letters and digits
    std::string appsFlyerAppId;   // the application's store identifier
    std::string internetProbeUrl;
    long internetProbeConnectTimeoutMs = 2000;
    long internetProbeTimeoutMs = 4000;
};

}  // namespace pp
