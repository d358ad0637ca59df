// The attribution provider: it starts the attribution SDK and reports only the milestones of
// completed levels, as "<count>_levels_completed" with no values.
#pragma once

#include "engine/component.h"
#include "game/services/i_analytics_provider.h"

namespace pp::Analytics {

class AppsFlyerProvider : public Behaviour, public IAnalyticsProvider {
  public:
    static constexpr int MinTimeBetweenSessions = 300;  // seconds

    void Initialize() override;
    void LevelCompleteCount(int count) override;

    void LevelStart(const std::string&, const std::string&, int, const std::string&) override {}
    void LevelSkip(const std::string&, const std::string&) override {}
    void LevelFinish(const std::string&, int, int, const std::string&, int, const std::string&, int,
                     const std::string&, int) override {}
    void LevelErrorSkipFinish(const std::string&, const std::string&) override {}
    void TutorialStep(const std::string&, int) override {}
    void TutorialFinish() override {}
    void VideoAdsWatch(const std::string&, const std::string&, const std::string&,
                       const std::string&, bool) override {}
    void RateUs(const std::string&, int) override {}
    void VideoAdsStared(const std::string&, const std::string&, const std::string&, bool) override {
    }
};

}  // namespace pp::Analytics
