// Our own advertising mediation SDK, standing where a real one would. It is simulated: a load
// takes `loadDelay` seconds and then succeeds (or fails, when told to); showing a loaded
// rewarded advert puts a full-screen video on top of everything with a countdown and a close
// button. When the countdown ends the reward is reported; a press on the video is a click; the
// close button closes it at any time (before the end, without a reward). Showing can be told to
// fail. Events are raised on the main thread, from the calls themselves or from the network's
// per-frame driver (a behaviour on the root object "AdvertNetwork" that survives scene loads,
// made when first needed). Time runs on the unscaled clock. The state is dropped when the world
// is torn down.
#pragma once

#include <map>
#include <string>

#include "engine/event.h"
#include "engine/object.h"

namespace pp {

class GameObject;

struct AdvertReward {
    std::string label;
    int amount = 0;
};

struct AdvertNetworkOptions {
    float initDelay = 0.1f;       // seconds from InitializeSdk to the initialised event
    float loadDelay = 1.5f;       // seconds a load takes
    float videoSeconds = 5;       // length of a rewarded video
    bool failLoading = false;     // every load fails
    bool failDisplaying = false;  // every show fails
};

class AdvertNetwork {
  public:
    static constexpr int ErrorNoFill = 204;
    static constexpr int ErrorDisplayFailed = -4205;
    static constexpr int ErrorNotInitialized = -5601;

    static AdvertNetwork& Get();

    AdvertNetworkOptions options;

    void SetSdkKey(const std::string& key) { _sdkKey = key; }
    const std::string& sdkKey() const { return _sdkKey; }
    void InitializeSdk();

    // Starts loading an advert of the unit; a unit that is loading or loaded is left as it is.
    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    // Shows the loaded advert of the unit (it is used up); FailedToDisplay when none is loaded.
    void ShowRewardedAd(const std::string& adUnitId);
    // Non-rewarded adverts are never loaded by this game.
    bool IsInterstitialReady(const std::string&) const { return false; }

    // The video on screen.
    bool isShowing() const { return _showing; }
    float secondsLeft() const;
    GameObject* videoObject() const { return _video.get(); }
    void PressVideo();
    void PressClose();

    // Advances timers; called once per frame by the driver.
    void Tick(double now);

    Event<> onSdkInitialized;
    Event<std::string> onRewardedAdLoaded;
    Event<std::string, int> onRewardedAdLoadFailed;
    Event<std::string, int> onRewardedAdFailedToDisplay;
    Event<std::string> onRewardedAdDisplayed;
    Event<std::string> onRewardedAdClicked;
    Event<std::string> onRewardedAdHidden;
    Event<std::string, AdvertReward> onRewardedAdReceivedReward;

  private:
    struct Unit {
        bool loading = false;
        bool loaded = false;
        double readyAt = 0;
    };
    void ensureDriver();
    void buildVideo();
    void updateCountdown();
    void reset();

    std::string _sdkKey;
    bool _initializing = false;
    bool _initialized = false;
    double _initAt = 0;
    std::map<std::string, Unit> _units;
    bool _showing = false;
    bool _rewarded = false;
    std::string _showingUnit;
    double _videoEndsAt = 0;
    Ref<GameObject> _driver;
    Ref<GameObject> _video;
};

}  // namespace pp
