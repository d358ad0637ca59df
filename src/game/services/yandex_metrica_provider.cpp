/*
 * Turns each analytics report into a named event with a parameter object and passes it to the
 * metrics SDK through one helper, report, whose flush flag separates level events from tutorial,
 * rating and advert events. Apart from that, Initialize starts a sequence that waits for the
 * player and then sets the user profile. The two paths are independent: no report looks at
 * _activated, so events reported during the wait go to the SDK before the profile id does.
 */
#include "game/services/yandex_metrica_provider.h"

#include <fmt/format.h>

#include "engine/world.h"
#include "platform/analytics/app_metrica_sdk.h"

namespace pp::Analytics {

// Static, so one binding serves every instance. playerReady may be bound after Initialize, since
// the wait asks again each frame, but deviceIdentifier must be bound by the time the player is
// ready, because it is read just once.
std::function<bool()> YandexMetricaProvider::playerReady;
std::function<std::string()> YandexMetricaProvider::deviceIdentifier;

namespace {
// Calling an empty std::function throws, so the binding is tested before the call.
bool isPlayerReady() {
    return YandexMetricaProvider::playerReady && YandexMetricaProvider::playerReady();
}
std::string deviceId() {
    return YandexMetricaProvider::deviceIdentifier ? YandexMetricaProvider::deviceIdentifier()
                                                   : std::string();
}
}  // namespace

void YandexMetricaProvider::report(const std::string& name, const EventParams& params, bool flush) {
    auto& sdk = AppMetricaSdk::Get();
    sdk.ReportEvent(name, params);
    if (flush) sdk.SendEventsBuffer();
}

void YandexMetricaProvider::Initialize() {
    // Returns without waiting for the player; the rest of the work belongs to the sequence.
    StartSequence(WaitForPlayer());
}

Sequence YandexMetricaProvider::WaitForPlayer() {
    while (!isPlayerReady()) co_await WaitFrame{};
    AppMetricaSdk::Get().SetUserProfileID(deviceId());
    // Set last, so activated() is true only after the profile id has been passed on.
    _activated = true;
}

void YandexMetricaProvider::LevelStart(const std::string& diff, const std::string& levelName,
                                       int levelNumber, const std::string& startType) {
    auto p = GenerateDefaultDict();
    p["diff_level"] = diff;
    p["level_name"] = levelName;
    p["level_number"] = levelNumber;
    p["start_type"] = startType;
    report("level_start", p, true);
}

void YandexMetricaProvider::LevelCompleteCount(int count) {
    report(fmt::format("{}_levels_completed", count), GenerateDefaultDict(), true);
}

void YandexMetricaProvider::LevelSkip(const std::string& diff, const std::string& levelName) {
    auto p = GenerateDefaultDict();
    p["diff_level"] = diff;
    p["level_name"] = levelName;
    report("level_skip", p, true);
}

void YandexMetricaProvider::LevelFinish(const std::string& diff, int progress, int time,
                                        const std::string& result, int mistakes,
                                        const std::string& levelName, int levelNumber,
                                        const std::string& startType, int hint) {
    auto p = GenerateDefaultDict();
    p["diff_level"] = diff;
    p["progress"] = progress;
    p["time"] = time;
    p["result"] = result;
    p["mistakes"] = mistakes;
    p["level_name"] = levelName;
    p["level_number"] = levelNumber;
    p["start_type"] = startType;
    p["hint"] = hint;
    report("level_finish", p, true);
}

void YandexMetricaProvider::LevelErrorSkipFinish(const std::string& levelName,
                                                 const std::string& reason) {
    auto p = GenerateDefaultDict();
    p["level_name"] = levelName;
    p["reason"] = reason;
    report("level_error_skip", p, true);
}

void YandexMetricaProvider::TutorialStep(const std::string& stepName, int stepIndex) {
    auto p = GenerateDefaultDict();
    // The index is padded to two digits, so step 3 named "intro" becomes "03_intro" and the steps
    // sort in order as text up to 99.
    p["step"] = fmt::format("{:02}_{}", stepIndex, stepName);
    report("tutorial", p, false);
}

void YandexMetricaProvider::TutorialFinish() {
    auto p = GenerateDefaultDict();
    // Shares the event name with the numbered steps; only this value, which has no number, marks
    // the end.
    p["step"] = "finish";
    report("tutorial", p, false);
}

void YandexMetricaProvider::VideoAdsWatch(const std::string& source, const std::string& adType,
                                          const std::string& network, const std::string& result,
                                          bool connection) {
    auto p = GenerateDefaultDict();
    // The source is stored under the key that VideoAdsStared uses for its placement, so both
    // advert events can be grouped by the same parameter.
    p["placement"] = source;
    p["ad_type"] = adType;
    p["network"] = network;
    p["result"] = result;
    p["connection"] = connection;
    report("video_ads_watch", p, false);
}

void YandexMetricaProvider::RateUs(const std::string& showReason, int rateResult) {
    auto p = GenerateDefaultDict();
    p["show_reason"] = showReason;
    p["rate_result"] = rateResult;
    report("rate_us", p, false);
}

// The connection flag is left unnamed because this event does not carry it; only video_ads_watch
// does.
void YandexMetricaProvider::VideoAdsStared(const std::string& adType, const std::string& placement,
                                           const std::string& result, bool) {
    auto p = GenerateDefaultDict();
    p["placement"] = placement;
    p["ad_type"] = adType;
    p["result"] = result;
    report("video_ads_started", p, false);
}

}  // namespace pp::Analytics
