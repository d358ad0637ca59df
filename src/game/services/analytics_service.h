// The single entry point for analytics. The service forwards every report to its providers in
// list order (the attribution provider, then the metrics provider, both added to its own
// object when it starts), filters the milestones of completed levels, holds advert-watch
// reports back for one second so that only the highest-priority one of a burst is sent, and
// probes the internet every 3 seconds once the game controller exists. Callers reach it
// through `instance`, which reads null when no service is in the scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "game/services/i_analytics_provider.h"

namespace pp::Analytics {

class AnalyticsService : public Behaviour {
  public:
    static constexpr float AdsWatchDelay = 1;  // seconds a watch report waits for a better one
    static constexpr float ProbeInterval = 3;  // seconds between internet probes

    static Ref<AnalyticsService> instance;
    static bool isInternet;
    static Action internetConnection;
    static Action noInternetConnection;
    // Whether the game controller exists; the probe loop starts once it does. Bound by the
    // composition root; unbound, the probe never starts.
    static std::function<bool()> gameControllerExists;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LevelStart(const std::string& diff, const std::string& levelName, int levelNumber,
                    const std::string& startType);
    void LevelFinish(const std::string& diff, int progress, int time, const std::string& result,
                     int mistakes, const std::string& levelName, int levelNumber,
                     const std::string& startType, int hint);
    void LevelSkip(const std::string& diff, const std::string& levelName);
    void LevelErrorSkipFinish(const std::string& levelName, const std::string& reason);
    // Forwarded only for the milestones 5, 10, 20 and 30.
    void LevelCompleteCount(int totalLevelComplete);
    void TutorialStep(const std::string& stepName, int stepIndex);
    void TutorialFinish();
    void RateUs(const std::string& showReason, int rateResult);
    void VideoAdsStared(const std::string& adType, const std::string& placement,
                        const std::string& result);
    // Held for AdsWatchDelay seconds from the first report of a burst; a later report replaces
    // the held one only with a higher priority; priority 0 is never sent.
    void VideoAdsWatch(const std::string& source, const std::string& adType,
                       const std::string& network, const std::string& result, int priority);

    // Appends a provider (a component implementing IAnalyticsProvider) to the fan-out list.
    void AddProvider(Component* provider);
    size_t providerCount() const { return _providers.size(); }
    bool isProbing() const { return _internetCoroutine.IsRunning(); }

  private:
    Sequence StartUp();
    Sequence InternetProbeLoop();
    Sequence SendAdsWatchLater();
    template <class F>
    void forEachProvider(F&& f) {
        auto providers = _providers;  // a provider's report may not change the list under us
        for (auto& ref : providers)
            if (auto* p = dynamic_cast<IAnalyticsProvider*>(ref.get())) f(*p);
    }

    std::vector<Ref<Component>> _providers;
    std::string _source, _adType, _network, _result;
    int _priority = 0;
    SequenceHandle _adsCoroutine;
    SequenceHandle _internetCoroutine;
};

}  // namespace pp::Analytics
