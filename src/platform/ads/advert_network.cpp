/*
 * Simulates a rewarded-advert SDK with deadlines in place of real work: the request methods store
 * a time, and Tick, run each frame by a driver object, turns deadlines that have passed into
 * events. The order is initialise, load a unit, show it, close it; a load requested before
 * initialisation completes fails at once, as does showing a unit with nothing loaded. One video
 * can be up at a time, and its unit, end time and reward flag are shared by the show, tick,
 * countdown and close steps. Handlers run inside these calls, so state is settled before an event
 * is raised.
 */
#include "platform/ads/advert_network.h"

#include <cmath>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace pp {
namespace {

// Without this behaviour no deadline would be acted on. It passes Tick the same clock that now()
// reads when deadlines are set, so the two can be compared directly.
class AdvertNetworkDriver : public Behaviour {
  public:
    void Update() override { AdvertNetwork::Get().Tick(Time::unscaledTime()); }
};

double now() {
    return Time::unscaledTime();
}

GameObject* rectChild(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                      Vector2 position, Vector2 size) {
    auto* go = GameObject::Create(name, parent, true);
    auto& t = go->transform();
    t.SetAnchorMin(anchorMin);
    t.SetAnchorMax(anchorMax);
    t.SetAnchoredPosition(position);
    t.SetSizeDelta(size);
    return go;
}

}  // namespace

AdvertNetwork& AdvertNetwork::Get() {
    static AdvertNetwork network;
    static bool hooked = false;
    // The hook is added once, however often Get is called; a second one would repeat the reset.
    if (!hooked) {
        hooked = true;
        World::AddResetHook([] { network.reset(); });
    }
    return network;
}

void AdvertNetwork::reset() {
    // Built directly rather than through Get, just to supply the default options, so the defaults
    // stay in one place. _initAt and _videoEndsAt can keep old values because each is set again
    // before the flag that guards it is raised or read.
    AdvertNetwork fresh;
    _sdkKey.clear();
    options = fresh.options;
    _initializing = _initialized = false;
    _units.clear();
    _showing = _rewarded = false;
    _showingUnit.clear();
    _driver = nullptr;
    _video = nullptr;
    onSdkInitialized.Clear();
    onRewardedAdLoaded.Clear();
    onRewardedAdLoadFailed.Clear();
    onRewardedAdFailedToDisplay.Clear();
    onRewardedAdDisplayed.Clear();
    onRewardedAdClicked.Clear();
    onRewardedAdHidden.Clear();
    onRewardedAdReceivedReward.Clear();
}

void AdvertNetwork::ensureDriver() {
    // Forgetting _driver in reset is what lets the next request build a new one here.
    if (_driver) return;
    auto* go = GameObject::Create("AdvertNetwork");
    go->AddComponent<AdvertNetworkDriver>();
    SceneManager::DontDestroyOnLoad(go);
    _driver = go;
}

void AdvertNetwork::InitializeSdk() {
    if (_initialized || _initializing) return;
    _initializing = true;
    _initAt = now() + options.initDelay;
    ensureDriver();
}

void AdvertNetwork::LoadRewardedAd(const std::string& adUnitId) {
    if (!_initialized) {
        onRewardedAdLoadFailed.Raise(adUnitId, ErrorNotInitialized);
        return;
    }
    Unit& u = _units[adUnitId];
    // Leaving a pending load alone also keeps its deadline: repeated calls do not push readyAt
    // back.
    if (u.loading || u.loaded) return;
    u.loading = true;
    u.readyAt = now() + options.loadDelay;
    ensureDriver();
}

bool AdvertNetwork::IsRewardedAdReady(const std::string& adUnitId) const {
    // Uses find because operator[] would add a unit for a mere question.
    auto it = _units.find(adUnitId);
    return _initialized && it != _units.end() && it->second.loaded;
}

void AdvertNetwork::ShowRewardedAd(const std::string& adUnitId) {
    auto it = _units.find(adUnitId);
    if (_showing || it == _units.end() || !it->second.loaded || options.failDisplaying) {
        // A failed show uses up the loaded advert as well, so the unit has to be loaded again
        // before another attempt. A load still in progress is not touched.
        if (it != _units.end()) it->second.loaded = false;
        onRewardedAdFailedToDisplay.Raise(adUnitId, ErrorDisplayFailed);
        return;
    }
    it->second.loaded = false;
    // Must be set, along with _videoEndsAt, before buildVideo: the first countdown text comes from
    // secondsLeft, which returns 0 while nothing is showing.
    _showing = true;
    _rewarded = false;
    _showingUnit = adUnitId;
    _videoEndsAt = now() + options.videoSeconds;
    ensureDriver();
    buildVideo();
    onRewardedAdDisplayed.Raise(adUnitId);
}

float AdvertNetwork::secondsLeft() const {
    if (!_showing) return 0;
    // Stays at 0 if the video is left open after its end.
    return static_cast<float>(std::max(0.0, _videoEndsAt - now()));
}

void AdvertNetwork::PressVideo() {
    if (_showing) onRewardedAdClicked.Raise(_showingUnit);
}

void AdvertNetwork::PressClose() {
    if (!_showing) return;
    // Everything is cleared before the hidden event, so its handler can show another loaded advert
    // straight away. The unit name is copied first because _showingUnit is emptied.
    _showing = false;
    if (auto* video = _video.get()) Destroy(video);
    _video = nullptr;
    std::string unit = _showingUnit;
    _showingUnit.clear();
    onRewardedAdHidden.Raise(unit);
}

// Runs initialisation, then at most one finished load, then the reward, then the countdown. A load
// requested at 3.0 with a delay of 1.5 completes on the first tick at or after 4.5, or later if
// another unit takes that tick.
void AdvertNetwork::Tick(double t) {
    if (_initializing && t >= _initAt) {
        _initializing = false;
        _initialized = true;
        onSdkInitialized.Raise();
    }
    for (auto& [id, u] : _units) {
        if (!u.loading || t < u.readyAt) continue;
        // Cleared before raising, since LoadRewardedAd ignores a unit that is still loading and a
        // failure handler could not retry.
        u.loading = false;
        std::string unit = id;  // a handler may load again, changing the map
        if (options.failLoading) {
            onRewardedAdLoadFailed.Raise(unit, ErrorNoFill);
        } else {
            u.loaded = true;
            onRewardedAdLoaded.Raise(unit);
        }
        break;  // the map may have changed; the rest wait for the next frame
    }
    // _rewarded limits the reward to one per showing. A 5-second video shown at 10 earns it on a
    // tick at 15 or later; closing at 12 clears _showing, so it is never reported.
    if (_showing && !_rewarded && t >= _videoEndsAt) {
        _rewarded = true;
        onRewardedAdReceivedReward.Raise(_showingUnit, AdvertReward{"reward", 1});
    }
    // Comes last so that the text changes in the same frame as the reward. If a handler has closed
    // the video, there is no root and nothing is updated.
    updateCountdown();
}

// The video: a full-screen dark picture that counts as the advert (a press on it is a click),
// a countdown at the top and a close button in the top right corner.
void AdvertNetwork::buildVideo() {
    if (auto* old = _video.get()) Destroy(old);
    World* world = World::Current();
    // Falls back to a portrait size when there is no current world to give the canvas size.
    Vector2 canvas = world ? world->canvasSize : Vector2{1080, 1920};
    auto* root = rectChild("AdvertVideo", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, canvas);
    SceneManager::DontDestroyOnLoad(root);
    auto* screen = root->AddComponent<Image>();
    screen->color = Color{0.05f, 0.05f, 0.08f, 1};
    root->AddComponent<Button>()->onClick.Add([] { AdvertNetwork::Get().PressVideo(); });

    auto* label = rectChild("Label", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 200});
    auto* labelText = label->AddComponent<Text>();
    labelText->text = "Rewarded video";
    labelText->fontSize = 64;
    labelText->alignment = TextAlignment::Center;
    // Keeps the text from taking presses meant for the picture behind it.
    labelText->raycastTarget = false;

    // updateCountdown finds this object by name, so the two strings must match.
    auto* countdown = rectChild("Countdown", root, {0.5f, 1}, {0.5f, 1}, {0, -120}, {800, 120});
    auto* countdownText = countdown->AddComponent<Text>();
    countdownText->fontSize = 48;
    countdownText->alignment = TextAlignment::Center;
    countdownText->raycastTarget = false;

    auto* close = rectChild("Close", root, {1, 1}, {1, 1}, {-100, -100}, {120, 120});
    auto* closeImage = close->AddComponent<Image>();
    closeImage->color = Color{1, 1, 1, 0.85f};
    close->AddComponent<Button>()->onClick.Add([] { AdvertNetwork::Get().PressClose(); });
    auto* cross = rectChild("X", close, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* crossText = cross->AddComponent<Text>();
    crossText->text = "X";
    crossText->fontSize = 64;
    crossText->color = Color{0, 0, 0, 1};
    crossText->alignment = TextAlignment::Center;
    crossText->raycastTarget = false;

    // Has to precede updateCountdown, which reaches the text through _video.
    _video = root;
    updateCountdown();
}

void AdvertNetwork::updateCountdown() {
    GameObject* root = _video.get();
    if (!root) return;
    Transform* countdown = root->transform().Find("Countdown");
    Text* text = countdown ? countdown->gameObject()->GetComponent<Text>() : nullptr;
    if (!text) return;
    // Rounds up, so 4.2 seconds left reads as 5 and 0 does not appear while time remains.
    int left = static_cast<int>(std::ceil(secondsLeft()));
    text->SetText(_rewarded ? std::string("Reward granted") : "Reward in " + std::to_string(left));
}

}  // namespace pp
