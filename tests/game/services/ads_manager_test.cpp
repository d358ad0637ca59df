/*
 * Drives the advert manager against a simulated advert network and checks the reward, the music
 * switch and the metrics events. MakeScene adjusts the shared settings and creates the components
 * in the test's world. Loading takes game time, so a test steps the world until the advert is
 * ready and then asks for a video, which the network plays, clicks, closes or fails. A reward
 * callback stays pending in the manager until a video runs to its end, possibly a later one than
 * it was requested with.
 */
#include "game/services/ads_manager.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/services/ads_settings.h"
#include "game/services/analytics_service.h"
#include "platform/analytics/app_metrica_sdk.h"
#include "services_fixture.h"

namespace pp::test {
namespace {

using Analytics::AnalyticsService;

// A scene with the analytics service and the advert manager; the music switch, the player's
// music setting and the not-ready notice are recorded.
class AdsManagerTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        AdsManager::setMusicEnabled = [this](bool on) { music.push_back(on); };
        AdsManager::isMusicOn = [this] { return playerMusic; };
        AdsManager::showAdNotReady = [this] { ++notReady; };
    }
    // The hooks are static and capture this fixture, so they would outlive it and point to a
    // destroyed object if they were left set.
    void TearDown() override {
        AdsManager::setMusicEnabled = nullptr;
        AdsManager::isMusicOn = nullptr;
        AdsManager::showAdNotReady = nullptr;
        ServicesTest::TearDown();
    }
    AdsManager* MakeScene(World& w, float loadDelay = 1) {
        auto& s = AdsSettings::Instance();
        // Set before the manager is created, so that its first load already uses these times.
        s.loadDelay = loadDelay;
        s.videoSeconds = 5;
        GameObject::Create("Analytics")->AddComponent<AnalyticsService>();
        auto* ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
        // One frame lets the new components start before the test uses them.
        w.StepFrames(1);
        return ads;
    }
    // Steps until the rewarded advert is loaded (at most 10 seconds of game time).
    static bool StepUntilReady(World& w, AdsManager* ads) {
        for (int i = 0; i < 600 && !ads->IsRewardVideoReady(); ++i) w.StepFrames(1);
        // Returned instead of asserted, because a fatal gtest assertion needs a void function;
        // callers assert the result.
        return ads->IsRewardVideoReady();
    }
    // The metrics events about adverts, as "name result placement".
    std::vector<std::string> AdvertEvents() {
        // Events are buffered, so they are sent first to be found in the file.
        AppMetricaSdk::Get().SendEventsBuffer();
        std::vector<std::string> out;
        for (auto& line : JsonLines("analytics/appmetrica_events.jsonl"))
            out.push_back(line["event"].get<std::string>() + " " +
                          line["params"]["result"].get<std::string>() + " " +
                          line["params"]["placement"].get<std::string>());
        return out;
    }

    // Holds each call of the music switch in order, repeats included, so tests compare the whole
    // history.
    std::vector<bool> music;
    bool playerMusic = true;
    int notReady = 0;
};

TEST_F(AdsManagerTest, ARequestBeforeAnyAdvertLoadedShowsTheNotice) {
    World w;
    auto* ads = MakeScene(w);
    EXPECT_EQ(AdsManager::Instance, ads);
    int rewards = 0;
    EXPECT_FALSE(ads->ShowVideo(true, "skip_level", [&] { ++rewards; }));
    EXPECT_EQ(notReady, 1);
    // The refused request still leaves its callback pending.
    EXPECT_TRUE(ads->hasPendingReward());
    // No video opened, so the music was not touched.
    EXPECT_TRUE(music.empty());
    EXPECT_TRUE(Log::Contains("Try show video skip_level"));
    EXPECT_EQ(AdvertEvents(),
              (std::vector<std::string>{"video_ads_started not_available skip_level"}));
    EXPECT_FALSE(AdvertNetwork::Get().isShowing());
}

TEST_F(AdsManagerTest, AClickedAndClosedVideoPaysOnceAndReportsTheClick) {
    World w;
    auto* ads = MakeScene(w);
    ASSERT_TRUE(StepUntilReady(w, ads));
    EXPECT_TRUE(Log::Contains("OnSdkInitializedEvent"));
    int rewards = 0;
    ASSERT_TRUE(ads->ShowVideo(true, "add_key_hint", [&] { ++rewards; }));
    auto& net = AdvertNetwork::Get();
    ASSERT_TRUE(net.isShowing());
    EXPECT_EQ(music, (std::vector<bool>{false}));
    EXPECT_FALSE(ads->IsRewardVideoReady());  // the shown advert is used up

    net.PressVideo();
    // A click turns the music back on while the video is still showing.
    EXPECT_EQ(music, (std::vector<bool>{false, true}));
    // The video lasts 5 seconds: at 4.5 nothing is paid yet, and the next 0.6 pass the end.
    w.StepSeconds(4.5f);
    EXPECT_EQ(rewards, 0);
    w.StepSeconds(0.6f);
    EXPECT_EQ(rewards, 1);
    // The reward is paid by the countdown, not by closing, and the callback is cleared so that the
    // close cannot pay again.
    EXPECT_FALSE(ads->hasPendingReward());
    net.PressClose();
    EXPECT_FALSE(net.isShowing());
    // Closing sets the music once more from the player's setting, which gives the second true.
    EXPECT_EQ(music, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(rewards, 1);

    w.StepSeconds(1.2f);  // the watch report waits one second; a new advert loads
    EXPECT_EQ(AdvertEvents(), (std::vector<std::string>{"video_ads_started start add_key_hint",
                                                        "video_ads_watch clicked add_key_hint",
                                                        "video_ads_watch watched add_key_hint"}));
    EXPECT_TRUE(ads->IsRewardVideoReady());
}

TEST_F(AdsManagerTest, WithMusicSwitchedOffClosingLeavesItOff) {
    playerMusic = false;
    World w;
    auto* ads = MakeScene(w);
    ASSERT_TRUE(StepUntilReady(w, ads));
    ads->ShowVideo(true, "daily_reward_x2", [] {});
    AdvertNetwork::Get().PressVideo();
    AdvertNetwork::Get().PressClose();
    // Showing, clicking and closing each call the switch; the last two pass on the player's
    // setting, which is off.
    EXPECT_EQ(music, (std::vector<bool>{false, false, false}));
    // A click and a close within one second are reported as the click alone.
    w.StepSeconds(1.1f);
    EXPECT_EQ(AdvertEvents(),
              (std::vector<std::string>{"video_ads_started start daily_reward_x2",
                                        "video_ads_watch clicked daily_reward_x2"}));
}

TEST_F(AdsManagerTest, AVideoClosedEarlyKeepsTheRewardPendingUntilReplaced) {
    World w;
    auto* ads = MakeScene(w);
    ASSERT_TRUE(StepUntilReady(w, ads));
    int first = 0, second = 0;
    ads->ShowVideo(true, "open_pencil_skin", [&] { ++first; });
    w.StepSeconds(1);
    // Closed after 1 of 5 seconds, so nothing is paid and the callback stays for a later video.
    AdvertNetwork::Get().PressClose();
    EXPECT_TRUE(ads->hasPendingReward());
    ASSERT_TRUE(StepUntilReady(w, ads));
    ads->ShowVideo(true, "shop_hint_x1", nullptr);  // no callback: the pending one stays
    w.StepSeconds(5.1f);
    // The second video ran to its end and paid the callback of the first request.
    EXPECT_EQ(first, 1);
    AdvertNetwork::Get().PressClose();
    ASSERT_TRUE(StepUntilReady(w, ads));
    ads->ShowVideo(true, "skip_level", [&] { ++second; });
    w.StepSeconds(5.1f);
    // The first callback was cleared when it was paid, so the third video pays the new one alone.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(AdsManagerTest, FailedLoadsAreRetriedEveryThreeSeconds) {
    World w;
    // Set before MakeScene so that the very first load fails.
    AdsSettings::Instance().failLoading = true;
    int failures = 0;
    AdvertNetwork::Get().onRewardedAdLoadFailed.Add([&](std::string, int) { ++failures; });
    auto* ads = MakeScene(w);
    w.StepSeconds(1.2f);  // initialised after 0.1 s, the first load fails 1 s later
    EXPECT_EQ(failures, 1);
    w.StepSeconds(4.2f);  // retried 3 s later, failing 1 s after that
    EXPECT_EQ(failures, 2);
    // Switched off during the pause between retries. The next attempt begins 3 seconds after the
    // last failure and loads for 1, which fits into the 4.1 seconds stepped.
    AdvertNetwork::Get().options.failLoading = false;
    w.StepSeconds(4.1f);
    EXPECT_EQ(failures, 2);
    EXPECT_TRUE(ads->IsRewardVideoReady());
}

TEST_F(AdsManagerTest, AFailedShowReloadsAtOnceAndPaysNothing) {
    World w;
    auto* ads = MakeScene(w);
    ASSERT_TRUE(StepUntilReady(w, ads));
    AdvertNetwork::Get().options.failDisplaying = true;
    int rewards = 0;
    // The request counts as accepted because an advert was loaded; the failure comes from
    // displaying it.
    EXPECT_TRUE(ads->ShowVideo(true, "skip_level", [&] { ++rewards; }));
    EXPECT_FALSE(AdvertNetwork::Get().isShowing());
    EXPECT_EQ(music, (std::vector<bool>{false}));  // stays off until a later video
    AdvertNetwork::Get().options.failDisplaying = false;
    // 1.1 seconds cover the 1 second of loading but not the 3 second retry pause, so the reload
    // must have begun at once.
    w.StepSeconds(1.1f);
    EXPECT_TRUE(ads->IsRewardVideoReady());
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdsManagerTest, NonRewardedRequestsOnlyChangeTheSource) {
    World w;
    // The longer load keeps the advert unavailable when the rewarded request below is made at
    // about 1.1 seconds.
    auto* ads = MakeScene(w, 3);
    w.StepSeconds(0.5f);
    ads->OnApplicationFocus(true);  // within the first second: no request
    EXPECT_EQ(ads->source(), "");
    for (const char* source :
         {"before_level", "after_level", "hide_level_list", "hide_setting_window"}) {
        // Reports success although no video opens and no notice is shown.
        EXPECT_TRUE(ads->ShowVideo(false, source, nullptr));
        EXPECT_EQ(ads->source(), source);
    }
    // Together with the 0.5 seconds above this passes the first second, so regaining focus now
    // counts as a request.
    w.StepSeconds(0.6f);
    ads->OnApplicationFocus(true);
    EXPECT_EQ(ads->source(), "application_resume");
    EXPECT_EQ(notReady, 0);
    EXPECT_FALSE(AdvertNetwork::Get().isShowing());

    // A pending reward keeps the source of its request.
    ads->ShowVideo(true, "skip_level", [] {});
    // With a reward pending, regaining focus must not overwrite the source, or the reward would be
    // reported under the wrong placement.
    ads->OnApplicationFocus(true);
    EXPECT_EQ(ads->source(), "skip_level");
    ASSERT_TRUE(StepUntilReady(w, ads));
    ads->ShowVideo(false, "after_level", nullptr);
    // The advert loaded meanwhile is still there, so the non-rewarded request before did not use
    // it up. The new source replaces "skip_level" in the events even without a callback.
    ads->ShowVideo(true, "add_key_after_level", nullptr);
    // Closed at once, before the countdown ends, yet the delayed report still says "watched".
    AdvertNetwork::Get().PressClose();
    w.StepSeconds(1.1f);
    EXPECT_EQ(AdvertEvents(),
              (std::vector<std::string>{"video_ads_started not_available skip_level",
                                        "video_ads_started start add_key_after_level",
                                        "video_ads_watch watched add_key_after_level"}));
}

TEST_F(AdsManagerTest, TheVideoCountsDownAndItsButtonsWork) {
    World w;
    auto* ads = MakeScene(w);
    ASSERT_TRUE(StepUntilReady(w, ads));
    int clicks = 0;
    AdvertNetwork::Get().onRewardedAdClicked.Add([&](std::string) { ++clicks; });
    ads->ShowVideo(true, "skip_level", [] {});
    // The countdown text is read after a frame, once the video object has been updated.
    w.StepFrames(1);
    GameObject* video = AdvertNetwork::Get().videoObject();
    ASSERT_NE(video, nullptr);
    auto text = [&] {
        return video->transform().Find("Countdown")->gameObject()->GetComponent<Text>()->text;
    };
    EXPECT_EQ(text(), "Reward in 5");
    w.StepSeconds(2.f);
    // One frame and 2 seconds have passed, so a little under 3 seconds are left and 3 is shown.
    EXPECT_EQ(text(), "Reward in 3");
    // Raises the button's own event instead of calling PressVideo, which checks that the button is
    // wired to the network.
    video->GetComponent<Button>()->onClick.Raise();
    EXPECT_EQ(clicks, 1);
    w.StepSeconds(3.1f);
    EXPECT_EQ(text(), "Reward granted");
    video->transform().Find("Close")->gameObject()->GetComponent<Button>()->onClick.Raise();
    EXPECT_FALSE(AdvertNetwork::Get().isShowing());
    // The network stops showing at once, but the object is gone only after the next frame.
    w.StepFrames(1);
    EXPECT_EQ(AdvertNetwork::Get().videoObject(), nullptr);
}

// Presses and releases the mouse at a screen position (pixels, origin bottom left).
void Tap(World& w, Vector2 screen) {
    // The pointer has to be in place before the press, as the press carries no position.
    w.input().InjectMouseMove(screen);
    w.input().InjectMouseButton(0, true);
    // A frame between press and release lets the input see them as two separate changes.
    w.StepFrames(1);
    w.input().InjectMouseButton(0, false);
    w.StepFrames(1);
}

TEST_F(AdsManagerTest, PressesOnTheScreenReachTheVideoAndItsCloseButton) {
    World w;
    auto* ads = MakeScene(w);
    ASSERT_TRUE(StepUntilReady(w, ads));
    int clicks = 0, closes = 0;
    AdvertNetwork::Get().onRewardedAdClicked.Add([&](std::string) { ++clicks; });
    AdvertNetwork::Get().onRewardedAdHidden.Add([&](std::string) { ++closes; });
    ads->ShowVideo(true, "skip_level", [] {});
    // Gives the video a frame on screen before positions are pressed.
    w.StepFrames(1);
    Tap(w, {540, 960});  // the middle of the video
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(closes, 0);
    Tap(w, {980, 1820});  // the close button in the top right corner
    // The close button lies over the video, so its press must not count as a click on the video
    // too.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(AdvertNetwork::Get().isShowing());
}

TEST_F(AdsManagerTest, ShippedSettingsHaveTheExpectedForms) {
    World w;
    EXPECT_TRUE(AdsSettings::Instance().Validate("AdsSettings.json"));
    // A separate object, so the faulty values do not touch the shared settings.
    AdsSettings bad;
    bad.sdkKey = "key with spaces";
    bad.rewardedAdUnitId = "12345";
    // This one has the expected 16 characters and must stay out of the log, while the other two
    // are both reported: checking goes on after the first fault.
    bad.interstitialAdUnitId = "0123456789abcdef";
    EXPECT_FALSE(bad.Validate("Settings/AdsSettings.json"));
    EXPECT_TRUE(Log::Contains("Settings/AdsSettings.json: sdkKey: expected 86"));
    EXPECT_TRUE(Log::Contains("Settings/AdsSettings.json: rewardedAdUnitId: expected 16"));
    EXPECT_FALSE(Log::Contains("interstitialAdUnitId"));
}

}  // namespace
}  // namespace pp::test
