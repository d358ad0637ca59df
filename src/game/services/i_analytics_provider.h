// What every analytics provider implements. AnalyticsService forwards each report to its
// providers in list order; a provider decides which reports become events of its SDK.
#pragma once

#include <string>

namespace pp::Analytics {

class IAnalyticsProvider {
  public:
    // Lets a provider be destroyed correctly through a pointer to this interface.
    virtual ~IAnalyticsProvider() = default;

    // Returning from here does not mean the provider is ready: YandexMetricaProvider only starts a
    // wait that goes on over later frames.
    virtual void Initialize() = 0;
    virtual void LevelStart(const std::string& diff, const std::string& levelName, int levelNumber,
                            const std::string& startType) = 0;
    virtual void LevelSkip(const std::string& diff, const std::string& levelName) = 0;
    virtual void LevelFinish(const std::string& diff, int progress, int time,
                             const std::string& result, int mistakes, const std::string& levelName,
                             int levelNumber, const std::string& startType, int hint) = 0;
    virtual void LevelErrorSkipFinish(const std::string& levelName, const std::string& reason) = 0;
    virtual void TutorialStep(const std::string& stepName, int stepIndex) = 0;
    virtual void TutorialFinish() = 0;
    virtual void VideoAdsWatch(const std::string& source, const std::string& adType,
                               const std::string& network, const std::string& result,
                               bool connection) = 0;
    // Both providers put the count into the event's name, so 10 becomes "10_levels_completed" and
    // each count is a separate event.
    virtual void LevelCompleteCount(int count) = 0;
    virtual void RateUs(const std::string& showReason, int rateResult) = 0;
    // The ad type comes first here, while VideoAdsWatch takes the place first; the leading
    // arguments are all strings, so swapped ones still compile.
    virtual void VideoAdsStared(const std::string& adType, const std::string& placement,
                                const std::string& result, bool connection) = 0;
};

}  // namespace pp::Analytics
