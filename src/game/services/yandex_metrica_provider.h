// The application-metrics provider: every report becomes an event of the metrics SDK, with its
// parameters in a fixed order; level events are sent at once (the SDK's
// buffer is flushed), the others travel with the next flush. Initialize starts a wait, one
// check per frame, for the player's record to be ready, and then passes the device's
// identifier to the SDK as the user profile.
#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "game/services/i_analytics_provider.h"
#include "platform/analytics/analytics_event_log.h"

namespace pp::Analytics {

class YandexMetricaProvider : public Behaviour, public IAnalyticsProvider {
  public:
    // Whether the player table exists and the player record's first initialisation is done,
    // and the device's unique identifier; bound by the composition root to the player
    // database and the device facts. Unbound, the player is never ready.
    static std::function<bool()> playerReady;
    static std::function<std::string()> deviceIdentifier;

    static EventParams GenerateDefaultDict() { return EventParams::object(); }

    void Initialize() override;
    void LevelStart(const std::string& diff, const std::string& levelName, int levelNumber,
                    const std::string& startType) override;
    void LevelSkip(const std::string& diff, const std::string& levelName) override;
    void LevelFinish(const std::string& diff, int progress, int time, const std::string& result,
                     int mistakes, const std::string& levelName, int levelNumber,
                     const std::string& startType, int hint) override;
    void LevelErrorSkipFinish(const std::string& levelName, const std::string& reason) override;
    void TutorialStep(const std::string& stepName, int stepIndex) override;
    void TutorialFinish() override;
    void VideoAdsWatch(const std::string& source, const std::string& adType,
                       const std::string& network, const std::string& result,
                       bool connection) override;
    // The milestone as an event of its own, "<count>_levels_completed" with no parameters, sent
    // at once: the metrics file records the milestones as the attribution file does.
    void LevelCompleteCount(int count) override;
    void RateUs(const std::string& showReason, int rateResult) override;
    void VideoAdsStared(const std::string& adType, const std::string& placement,
                        const std::string& result, bool connection) override;

    bool activated() const { return _activated; }

  private:
    Sequence WaitForPlayer();
    static void report(const std::string& name, const EventParams& params, bool flush);

    bool _activated = false;
};

}  // namespace pp::Analytics
