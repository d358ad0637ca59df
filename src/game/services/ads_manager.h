// The single point through which the game plays rewarded videos. The manager drives the
// advert network (platform/ads): once the network reports it is initialised, one rewarded
// advert stays loaded or loading (a failed load is retried 3 seconds later, a failed show and a
// closed video load again at once). A rewarded request with an advert ready mutes the music,
// shows the video and runs the caller's reward callback when the network reports the reward;
// without one it shows the game window's not-ready notice and returns false. Non-rewarded
// requests return true at once and show nothing. Every request and outcome is reported to the
// analytics service.
#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "platform/ads/advert_network.h"

namespace pp {

class AdsManager : public Behaviour {
  public:
    static constexpr float LoadRetryDelay = 3;  // seconds
    static constexpr const char* NetworkName = "applovin";

    static Ref<AdsManager> Instance;

    // Configuration; empty values are taken from Settings/AdsSettings when the manager wakes.
    std::string SdkKey;
    std::string RewardedAdUnitId;
    std::string InterstitialAdUnitId;

    // Bound by the composition root: switches the game's music source (the loader's music)
    // on and off; the player's music setting (off until the player record is ready); shows the
    // game window's "advert not ready" notice. Unbound, there is no music and the notice is
    // only logged.
    static std::function<void(bool enabled)> setMusicEnabled;
    static std::function<bool()> isMusicOn;
    static std::function<void()> showAdNotReady;

    bool ShowVideo(bool rewarded, const std::string& source,
                   std::function<void()> rewardCallback = nullptr, bool ignoreTimeout = false);
    bool IsRewardVideoReady() const;
    bool IsIntVideoReady() const;
    void LoadRewardedAd();
    void ShowBanner() {}

    void OnRewardedAdLoadedEvent(std::string adUnitId);
    void OnRewardedAdFailedEvent(std::string adUnitId, int errorCode);
    void OnRewardedAdFailedToDisplayEvent(std::string adUnitId, int errorCode);
    void OnRewardedAdDisplayedEvent(std::string adUnitId);
    void OnRewardedAdClickedEvent(std::string adUnitId);
    void OnRewardedAdDismissedEvent(std::string adUnitId);
    void OnRewardedAdReceivedRewardEvent(std::string adUnitId, AdvertReward reward);

    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool focus) override;

    const std::string& source() const { return _source; }
    bool hasPendingReward() const { return static_cast<bool>(_rewardCallback); }

  private:
    void OnSdkInitializedEvent();
    void InitializeRewardedAds();
    Sequence LoadRewardedAdLater();
    void restoreMusic();

    std::string _source;
    std::function<void()> _rewardCallback;
};

}  // namespace pp
