/*
 * Fans analytics reports out to the providers and tracks whether the internet answers. Start
 * launches StartUp, which adds and initialises the providers, then waits for the game controller
 * before starting the probe loop. The loop writes isInternet, and the advert reports attach that
 * value when they are sent. Most reports pass straight through, but VideoAdsWatch parks its
 * arguments in members that SendAdsWatchLater reads after a delay.
 */
#include "game/services/analytics_service.h"

#include "engine/log.h"
#include "engine/world.h"
#include "game/services/analytics_settings.h"
#include "game/services/apps_flyer_provider.h"
#include "game/services/yandex_metrica_provider.h"
#include "platform/web/network_reachability.h"
#include "platform/web/web_request.h"

namespace pp::Analytics {

Ref<AnalyticsService> AnalyticsService::instance;
bool AnalyticsService::isInternet = false;
Action AnalyticsService::internetConnection;
Action AnalyticsService::noInternetConnection;
std::function<bool()> AnalyticsService::gameControllerExists;

namespace {
void hookReset() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    // Statics outlive the world, so the hook drops the old service, its connection state and its
    // listeners. It leaves gameControllerExists bound.
    World::AddResetHook([] {
        AnalyticsService::instance = nullptr;
        AnalyticsService::isInternet = false;
        AnalyticsService::internetConnection.Clear();
        AnalyticsService::noInternetConnection.Clear();
    });
}
}  // namespace

void AnalyticsService::Awake() {
    hookReset();
    instance = this;
}

void AnalyticsService::OnDestroy() {
    // If another service has woken since, instance points to that one and must stay set.
    if (instance == this) instance = nullptr;
}

void AnalyticsService::Start() {
    StartSequence(StartUp());
}

Sequence AnalyticsService::StartUp() {
    AddProvider(gameObject()->AddComponent<AppsFlyerProvider>());
    AddProvider(gameObject()->AddComponent<YandexMetricaProvider>());
    // Runs after both additions, so that one pass initialises the whole list. A provider added
    // later through AddProvider is not initialised by this service.
    forEachProvider([](IAnalyticsProvider& p) { p.Initialize(); });
    while (!gameControllerExists || !gameControllerExists()) co_await WaitFrame{};
    _internetCoroutine = StartSequence(InternetProbeLoop());
}

void AnalyticsService::AddProvider(Component* provider) {
    // A null pointer fails the cast as well, so it is logged and kept out of the list.
    if (!dynamic_cast<IAnalyticsProvider*>(provider)) {
        Log::Error("AnalyticsService.AddProvider: the component is not an analytics provider");
        return;
    }
    _providers.emplace_back(provider);
}

Sequence AnalyticsService::InternetProbeLoop() {
    for (;;) {
        // With no network reachable the request is skipped and the round counts as offline at
        // once.
        if (!NetworkReachability::IsReachable()) {
            isInternet = false;
        } else {
            auto& s = AnalyticsSettings::Instance();
            auto request = WebRequest::Get(
                s.internetProbeUrl, {s.internetProbeConnectTimeoutMs, s.internetProbeTimeoutMs});
            // Captured by plain pointer: GCC 12 destroys a temporary awaitable's non-trivial
            // captures twice; the request itself lives in this frame.
            const WebRequest* pending = request.get();
            co_await WaitUntil{[pending] { return pending->isDone(); }};
            isInternet = request->succeeded();
        }
        // Raised after each probe and not only on a change, so listeners must cope with hearing
        // the same state repeatedly.
        if (isInternet)
            internetConnection.Raise();
        else
            noInternetConnection.Raise();
        // The pause starts when the probe has ended: a request that takes 1 second puts about 4
        // seconds between the starts of two probes.
        co_await WaitSeconds{ProbeInterval};
    }
}

void AnalyticsService::LevelStart(const std::string& diff, const std::string& levelName,
                                  int levelNumber, const std::string& startType) {
    Log::Info("LevelStart " + levelName);
    forEachProvider(
        [&](IAnalyticsProvider& p) { p.LevelStart(diff, levelName, levelNumber, startType); });
}

void AnalyticsService::LevelFinish(const std::string& diff, int progress, int time,
                                   const std::string& result, int mistakes,
                                   const std::string& levelName, int levelNumber,
                                   const std::string& startType, int hint) {
    Log::Info("LevelFinish " + levelName);
    forEachProvider([&](IAnalyticsProvider& p) {
        p.LevelFinish(diff, progress, time, result, mistakes, levelName, levelNumber, startType,
                      hint);
    });
}

void AnalyticsService::LevelSkip(const std::string& diff, const std::string& levelName) {
    Log::Info("LevelSkip " + levelName);
    forEachProvider([&](IAnalyticsProvider& p) { p.LevelSkip(diff, levelName); });
}

void AnalyticsService::LevelErrorSkipFinish(const std::string& levelName,
                                            const std::string& reason) {
    Log::Info("LevelErrorSkip " + levelName);
    forEachProvider([&](IAnalyticsProvider& p) { p.LevelErrorSkipFinish(levelName, reason); });
}

void AnalyticsService::LevelCompleteCount(int totalLevelComplete) {
    // Matches exact counts only, so a total that jumps from 9 to 11 never reports the milestone
    // 10.
    switch (totalLevelComplete) {
        case 5:
        case 10:
        case 20:
        case 30:
            forEachProvider(
                [&](IAnalyticsProvider& p) { p.LevelCompleteCount(totalLevelComplete); });
            break;
        default:
            break;
    }
}

void AnalyticsService::TutorialStep(const std::string& stepName, int stepIndex) {
    forEachProvider([&](IAnalyticsProvider& p) { p.TutorialStep(stepName, stepIndex); });
}

void AnalyticsService::TutorialFinish() {
    forEachProvider([](IAnalyticsProvider& p) { p.TutorialFinish(); });
}

void AnalyticsService::RateUs(const std::string& showReason, int rateResult) {
    forEachProvider([&](IAnalyticsProvider& p) { p.RateUs(showReason, rateResult); });
}

void AnalyticsService::VideoAdsStared(const std::string& adType, const std::string& placement,
                                      const std::string& result) {
    // Copied once so that all providers get the same value. It is false until a probe has
    // succeeded.
    bool connection = isInternet;
    forEachProvider(
        [&](IAnalyticsProvider& p) { p.VideoAdsStared(adType, placement, result, connection); });
}

void AnalyticsService::VideoAdsWatch(const std::string& source, const std::string& adType,
                                     const std::string& network, const std::string& result,
                                     int priority) {
    // A held report whose delay was stopped (the service's object was switched off) is gone;
    // it must not block later reports.
    if (!_adsCoroutine.IsRunning()) _priority = 0;
    // An equal priority loses too, so the first of two equal reports is kept. If "watched" with 1
    // is held and "clicked" with 3 arrives, 3 replaces it; in the opposite order the 1 is dropped
    // here.
    if (priority <= _priority) return;
    _source = source;
    _adType = adType;
    _network = network;
    _result = result;
    _priority = priority;
    // A replacement does not restart a running delay, so a steady stream of reports cannot
    // postpone the sending.
    if (!_adsCoroutine.IsRunning()) _adsCoroutine = StartSequence(SendAdsWatchLater());
}

Sequence AnalyticsService::SendAdsWatchLater() {
    co_await WaitSeconds{AdsWatchDelay};
    // Read after the wait, so the report carries the connection state at sending, not at the time
    // of the event.
    bool connection = isInternet;
    forEachProvider([&](IAnalyticsProvider& p) {
        // The members are read only now, which is how a report that replaced the first one during
        // the wait gets sent in its place.
        p.VideoAdsWatch(_source, _adType, _network, _result, connection);
    });
    // This sequence is still finishing, so the handle is cleared by hand; together with priority 0
    // it lets the next report open a new burst.
    _adsCoroutine = {};
    _priority = 0;
}

}  // namespace pp::Analytics
