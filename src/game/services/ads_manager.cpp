/*
 * Connects the game's requests for rewarded videos to the advert network's events. Awake fills in
 * the configuration, Start initialises the SDK, and the initialised event hooks up the advert
 * handlers and begins the first load. ShowVideo keeps the placement in _source and the payout in
 * _rewardCallback; the handlers that run later read them back to report the outcome and pay the
 * reward.
 */
#include "game/services/ads_manager.h"

#include "engine/log.h"
#include "engine/time.h"
#include "engine/world.h"
#include "game/services/ads_settings.h"
#include "game/services/analytics_service.h"

namespace pp {

Ref<AdsManager> AdsManager::Instance;
std::function<void(bool)> AdsManager::setMusicEnabled;
std::function<bool()> AdsManager::isMusicOn;
std::function<void()> AdsManager::showAdNotReady;

namespace {

bool playerMusicOn() {
    // An unbound setting reads as off, so restoreMusic then asks for silence.
    return AdsManager::isMusicOn && AdsManager::isMusicOn();
}

void setMusic(bool enabled) {
    // Calling an empty std::function throws, hence the test before the call.
    if (AdsManager::setMusicEnabled) AdsManager::setMusicEnabled(enabled);
}

Analytics::AnalyticsService* analytics() {
    return Analytics::AnalyticsService::instance.get();
}

}  // namespace

void AdsManager::Awake() {
    static bool hooked = false;
    // The flag is static so that the hook is registered once, however many managers wake.
    if (!hooked) {
        hooked = true;
        World::AddResetHook([] { AdsManager::Instance = nullptr; });
    }
    auto& s = AdsSettings::Instance();
    if (SdkKey.empty()) SdkKey = s.sdkKey;
    if (RewardedAdUnitId.empty()) RewardedAdUnitId = s.rewardedAdUnitId;
    if (InterstitialAdUnitId.empty()) InterstitialAdUnitId = s.interstitialAdUnitId;
    auto& network = AdvertNetwork::Get();
    network.options.loadDelay = s.loadDelay;
    network.options.videoSeconds = s.videoSeconds;
    network.options.failLoading = s.failLoading;
    network.options.failDisplaying = s.failDisplaying;
}

void AdsManager::Start() {
    Instance = this;
    auto& network = AdvertNetwork::Get();
    // Subscribed before InitializeSdk, so the event is heard even if it is raised inside that
    // call.
    network.onSdkInitialized.Add(this, &AdsManager::OnSdkInitializedEvent);
    // This platform has no tracking-authorisation prompt: the answer is there at once.
    network.SetSdkKey(SdkKey);
    network.InitializeSdk();
}

void AdsManager::OnSdkInitializedEvent() {
    Log::Info("OnSdkInitializedEvent");
    InitializeRewardedAds();
}

void AdsManager::InitializeRewardedAds() {
    auto& n = AdvertNetwork::Get();
    n.onRewardedAdLoaded.Add(this, &AdsManager::OnRewardedAdLoadedEvent);
    n.onRewardedAdLoadFailed.Add(this, &AdsManager::OnRewardedAdFailedEvent);
    n.onRewardedAdFailedToDisplay.Add(this, &AdsManager::OnRewardedAdFailedToDisplayEvent);
    n.onRewardedAdDisplayed.Add(this, &AdsManager::OnRewardedAdDisplayedEvent);
    n.onRewardedAdClicked.Add(this, &AdsManager::OnRewardedAdClickedEvent);
    n.onRewardedAdHidden.Add(this, &AdsManager::OnRewardedAdDismissedEvent);
    n.onRewardedAdReceivedReward.Add(this, &AdsManager::OnRewardedAdReceivedRewardEvent);
    // Comes after the subscriptions, so that the outcome of the first load reaches the handlers
    // that keep the loading going.
    LoadRewardedAd();
}

bool AdsManager::IsRewardVideoReady() const {
    return AdvertNetwork::Get().IsRewardedAdReady(RewardedAdUnitId);
}

bool AdsManager::IsIntVideoReady() const {
    return AdvertNetwork::Get().IsInterstitialReady(InterstitialAdUnitId);
}

void AdsManager::LoadRewardedAd() {
    AdvertNetwork::Get().LoadRewardedAd(RewardedAdUnitId);
}

bool AdsManager::ShowVideo(bool rewarded, const std::string& source,
                           std::function<void()> rewardCallback, bool /*ignoreTimeout*/) {
    Log::Info("Try show video " + source);
    if (rewardCallback) _rewardCallback = std::move(rewardCallback);
    _source = source;
    if (!rewarded) return true;
    if (IsRewardVideoReady()) {
        if (auto* a = analytics()) a->VideoAdsStared("rewarded", source, "start");
        // Muted before the show call, so that a click or close event, even one raised during the
        // call, restores the music after the mute and not before it.
        setMusic(false);
        AdvertNetwork::Get().ShowRewardedAd(RewardedAdUnitId);
        return true;
    }
    if (showAdNotReady)
        showAdNotReady();
    else
        Log::Warning("Advert not ready: " + source);
    if (auto* a = analytics()) a->VideoAdsStared("rewarded", source, "not_available");
    return false;
}

void AdsManager::OnRewardedAdLoadedEvent(std::string) {}

void AdsManager::OnRewardedAdFailedEvent(std::string, int) {
    // The wait keeps a network that fails at once from being asked again in a tight loop.
    StartSequence(LoadRewardedAdLater());
}

Sequence AdsManager::LoadRewardedAdLater() {
    co_await WaitSeconds{LoadRetryDelay};
    LoadRewardedAd();
}

void AdsManager::OnRewardedAdFailedToDisplayEvent(std::string, int) {
    LoadRewardedAd();
}

void AdsManager::OnRewardedAdDisplayedEvent(std::string) {}

void AdsManager::OnRewardedAdClickedEvent(std::string) {
    // Priority 3 outranks the 1 of a closed video, so when both reports fall within one analytics
    // delay only the click is sent.
    if (auto* a = analytics()) a->VideoAdsWatch(_source, "rewarded", NetworkName, "clicked", 3);
    restoreMusic();
}

void AdsManager::OnRewardedAdDismissedEvent(std::string) {
    if (auto* a = analytics()) a->VideoAdsWatch(_source, "rewarded", NetworkName, "watched", 1);
    LoadRewardedAd();
    restoreMusic();
}

void AdsManager::OnRewardedAdReceivedRewardEvent(std::string, AdvertReward) {
    // What a reward pays is the callback's business; the network's amount is ignored.
    auto callback = std::move(_rewardCallback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. Doing this
    // before the call lets the callback request another video without its new callback being wiped
    // afterwards.
    _rewardCallback = nullptr;
    if (callback) callback();
}

void AdsManager::restoreMusic() {
    setMusic(playerMusicOn());
}

void AdsManager::OnApplicationFocus(bool focus) {
    // A pending reward blocks the resume request, because ShowVideo would overwrite _source, the
    // placement under which the running video is reported.
    if (focus && Time::time() > 1 && !_rewardCallback) ShowVideo(false, "application_resume");
}

}  // namespace pp
