/*
 * Drives an AnalyticsService through its public calls and checks what comes out: JSON lines in the
 * test's data folder, log entries, SDK state and callbacks. A World steps the service, its two
 * built-in providers pass events to the AppMetrica and AppsFlyer SDKs, and those write one file
 * each on a background writer. Hooks, flags and settings are static or shared, so a test sets what
 * it needs before MakeService runs the first frame, and TearDown clears the hooks. The connection
 * tests also run a real server on the loopback and mix game frames with short sleeps until an
 * answer arrives.
 */
#include <chrono>
#include <regex>
#include <thread>

#include "engine/game_object.h"
#include "engine/world.h"
#include "game/services/analytics_service.h"
#include "game/services/analytics_settings.h"
#include "game/services/yandex_metrica_provider.h"
#include "local_http_server.h"
#include "platform/analytics/app_metrica_sdk.h"
#include "platform/analytics/apps_flyer_sdk.h"
#include "platform/web/network_reachability.h"
#include "services_fixture.h"

namespace pp::test {
namespace {

using Analytics::AnalyticsService;
using Analytics::IAnalyticsProvider;
using Analytics::YandexMetricaProvider;

// Both paths are relative to the test's data folder, which JsonLines puts in front.
const char* MetricsFile = "analytics/appmetrica_events.jsonl";
const char* AttributionFile = "analytics/appsflyer_events.jsonl";

// Records the advert-watch reports that reach a provider.
class RecordingProvider : public Behaviour, public IAnalyticsProvider {
  public:
    // Each entry joins source and result, as in "skip_level:clicked". The other arguments are
    // dropped, so this list can't show a wrong network or connection flag; the lines in
    // MetricsFile do.
    std::vector<std::string> watches;
    void Initialize() override {}
    void LevelStart(const std::string&, const std::string&, int, const std::string&) override {}
    void LevelSkip(const std::string&, const std::string&) override {}
    void LevelFinish(const std::string&, int, int, const std::string&, int, const std::string&, int,
                     const std::string&, int) override {}
    void LevelErrorSkipFinish(const std::string&, const std::string&) override {}
    void TutorialStep(const std::string&, int) override {}
    void TutorialFinish() override {}
    void VideoAdsWatch(const std::string& source, const std::string&, const std::string&,
                       const std::string& result, bool) override {
        watches.push_back(source + ":" + result);
    }
    void LevelCompleteCount(int) override {}
    void RateUs(const std::string&, int) override {}
    void VideoAdsStared(const std::string&, const std::string&, const std::string&, bool) override {
    }
};

class AnalyticsTest : public ServicesTest {
  protected:
    void TearDown() override {
        // The hooks are static and would outlive the test. Some of them capture locals of the test
        // by reference, so a call after the test has returned would read dead variables. The base
        // TearDown comes last because it waits for queued writes and then removes the folder.
        AnalyticsService::gameControllerExists = nullptr;
        YandexMetricaProvider::playerReady = nullptr;
        YandexMetricaProvider::deviceIdentifier = nullptr;
        ServicesTest::TearDown();
    }
    // A service on its own object, started (its providers added and initialised).
    AnalyticsService* MakeService(World& w) {
        auto* go = GameObject::Create("Analytics");
        auto* service = go->AddComponent<AnalyticsService>();
        // The first frame starts the service, so hooks and settings that must hold from the start
        // have to be set before MakeService is called.
        w.Step(1.f / 60);
        return service;
    }
    // Events of a file without their times, as "name {params}".
    std::vector<std::string> Events(const std::string& file) {
        std::vector<std::string> out;
        // Milliseconds and the closing Z are required: "2026-12-25T12:00:00.000Z" matches,
        // "2026-12-25T12:00:00Z" does not.
        static const std::regex time(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
        // JsonLines waits for the background writer, so the result holds whatever the SDK has
        // handed over, but not events still in its buffer.
        for (auto& line : JsonLines(file)) {
            EXPECT_TRUE(std::regex_match(line["time"].get<std::string>(), time)) << line.dump();
            // The three keys are time, event and params. An extra key fails here instead of
            // slipping through, because the returned string leaves it out.
            EXPECT_EQ(line.size(), 3u) << line.dump();
            // The lines are parsed as ordered_json, so dump() keeps the order of the file and the
            // tests compare the order of the parameters as well as their values.
            out.push_back(line["event"].get<std::string>() + " " + line["params"].dump());
        }
        return out;
    }
};

TEST_F(AnalyticsTest, LevelStartWinAndMilestoneWriteTheExactLines) {
    World w;
    auto* service = MakeService(w);
    ASSERT_EQ(service->providerCount(), 2u);
    EXPECT_EQ(AnalyticsService::instance, service);

    service->LevelStart("normal", "level_3", 3, "new_game");
    service->LevelFinish("normal", 1, 42, "win", 2, "level_3", 3, "new_game", 1);
    service->LevelCompleteCount(10);
    // 10 is a milestone and 11 is not, so these two calls add a single line to each file.
    service->LevelCompleteCount(11);

    EXPECT_EQ(
        Events(MetricsFile),
        (std::vector<std::string>{
            R"(level_start {"diff_level":"normal","level_name":"level_3","level_number":3,"start_type":"new_game"})",
            R"(level_finish {"diff_level":"normal","progress":1,"time":42,"result":"win","mistakes":2,"level_name":"level_3","level_number":3,"start_type":"new_game","hint":1})",
            "10_levels_completed {}"}));
    // The level start and finish go to the metrics file alone; the attribution file gets just the
    // milestone.
    EXPECT_EQ(Events(AttributionFile), (std::vector<std::string>{"10_levels_completed {}"}));
    EXPECT_TRUE(Log::Contains("LevelStart level_3"));
    EXPECT_TRUE(Log::Contains("LevelFinish level_3"));

    auto& af = AppsFlyerSdk::Get();
    EXPECT_EQ(af.minTimeBetweenSessions(), 300);
    EXPECT_EQ(af.devKey(), AnalyticsSettings::Instance().appsFlyerDevKey);
    EXPECT_EQ(af.appId(), "com.pencilpuzzle.game");
    EXPECT_TRUE(af.started());
}

TEST_F(AnalyticsTest, OnlyTheMilestonesReachBothProviders) {
    World w;
    auto* service = MakeService(w);
    // The range includes 0, 15 and 25, which must stay silent: the milestones are a fixed set, not
    // every multiple of five. 31 shows that nothing follows directly after the last one.
    for (int count = 0; count <= 31; ++count) service->LevelCompleteCount(count);
    const std::vector<std::string> milestones = {"5_levels_completed {}", "10_levels_completed {}",
                                                 "20_levels_completed {}",
                                                 "30_levels_completed {}"};
    EXPECT_EQ(Events(AttributionFile), milestones);
    EXPECT_EQ(Events(MetricsFile), milestones);
}

TEST_F(AnalyticsTest, OtherEventsWaitInTheBufferUntilALevelEventFlushesIt) {
    World w;
    auto* service = MakeService(w);
    service->TutorialStep("draw", 3);
    service->TutorialFinish();
    service->RateUs("after_5_levels", 4);
    service->VideoAdsStared("rewarded", "skip_level", "not_available");
    // Events() has already waited for the writer, so an empty result means that nothing was sent,
    // not that a write is late.
    EXPECT_TRUE(Events(MetricsFile).empty());
    EXPECT_EQ(AppMetricaSdk::Get().bufferedCount(), 4u);

    service->LevelErrorSkipFinish("level_7", "timeout");
    // After these two level events the file holds all six lines in the order of the calls, so the
    // four buffered ones are written ahead of the events that push them out.
    service->LevelSkip("normal", "level_7");
    EXPECT_EQ(
        Events(MetricsFile),
        (std::vector<std::string>{
            R"(tutorial {"step":"03_draw"})", R"(tutorial {"step":"finish"})",
            R"(rate_us {"show_reason":"after_5_levels","rate_result":4})",
            R"(video_ads_started {"placement":"skip_level","ad_type":"rewarded","result":"not_available"})",
            R"(level_error_skip {"level_name":"level_7","reason":"timeout"})",
            R"(level_skip {"diff_level":"normal","level_name":"level_7"})"}));
    EXPECT_TRUE(Log::Contains("LevelErrorSkip level_7"));
    EXPECT_TRUE(Log::Contains("LevelSkip level_7"));
}

TEST_F(AnalyticsTest, TheBufferIsSentWhenTheGameEnds) {
    {
        // The inner scope destroys the World before the file is read. A rating does not flush the
        // buffer by itself, so the line can only come from the shutdown.
        World w;
        MakeService(w)->RateUs("after_10_levels", 0);
    }
    EXPECT_EQ(
        Events(MetricsFile),
        (std::vector<std::string>{R"(rate_us {"show_reason":"after_10_levels","rate_result":0})"}));
}

TEST_F(AnalyticsTest, AdvertWatchReportsAreCoalescedForOneSecond) {
    World w;
    auto* service = MakeService(w);
    // The recorder sits on the service's own object and is added after the start, next to the two
    // built-in providers, so it sees reports only once the service lets them go.
    auto* rec = service->gameObject()->AddComponent<RecordingProvider>();
    service->AddProvider(rec);

    service->VideoAdsWatch("skip_level", "rewarded", "applovin", "clicked", 3);
    w.StepSeconds(0.5f);
    // This report has priority 1 against the held 3, so it is dropped. It doesn't restart the
    // second either: nothing is sent by 0.9 s, but the first report is out by 1.1 s, where a
    // restarted wait would last until 1.5 s.
    service->VideoAdsWatch("skip_level", "rewarded", "applovin", "watched", 1);
    w.StepSeconds(0.4f);
    EXPECT_TRUE(rec->watches.empty());
    w.StepSeconds(0.2f);
    EXPECT_EQ(rec->watches, (std::vector<std::string>{"skip_level:clicked"}));

    // A higher priority within the second replaces the held report; zero is never sent.
    service->VideoAdsWatch("add_key_hint", "rewarded", "applovin", "watched", 1);
    service->VideoAdsWatch("add_key_hint", "rewarded", "applovin", "clicked", 3);
    // Priority 0 arrives last and still leaves the held "clicked" (3) in place.
    service->VideoAdsWatch("add_key_hint", "rewarded", "applovin", "other", 0);
    w.StepSeconds(1.1f);
    // With nothing held, a report of priority 0 is not kept, so the list is the same after a full
    // second.
    service->VideoAdsWatch("before_level", "rewarded", "applovin", "none", 0);
    w.StepSeconds(1.1f);
    EXPECT_EQ(rec->watches,
              (std::vector<std::string>{"skip_level:clicked", "add_key_hint:clicked"}));

    // Advert-watch events don't flush the buffer, so the test sends it by hand before reading the
    // file.
    AppMetricaSdk::Get().SendEventsBuffer();
    EXPECT_EQ(
        Events(MetricsFile),
        (std::vector<std::string>{
            R"(video_ads_watch {"placement":"skip_level","ad_type":"rewarded","network":"applovin","result":"clicked","connection":false})",
            R"(video_ads_watch {"placement":"add_key_hint","ad_type":"rewarded","network":"applovin","result":"clicked","connection":false})"}));
}

TEST_F(AnalyticsTest, AHeldReportStoppedWithItsObjectDoesNotBlockLaterOnes) {
    World w;
    auto* service = MakeService(w);
    auto* rec = service->gameObject()->AddComponent<RecordingProvider>();
    service->AddProvider(rec);
    service->VideoAdsWatch("skip_level", "rewarded", "applovin", "clicked", 3);
    // Deactivating the object while a report is held drops that report: the 1.5 s that follow
    // deliver nothing, and neither does reactivation.
    service->gameObject()->SetActive(false);
    w.StepSeconds(1.5f);
    service->gameObject()->SetActive(true);
    // The priority is lower than that of the dropped report on purpose. If the old 3 still counted
    // as held, this 1 would lose to it and never reach the recorder.
    service->VideoAdsWatch("skip_level", "rewarded", "applovin", "watched", 1);
    w.StepSeconds(1.1f);
    EXPECT_EQ(rec->watches, (std::vector<std::string>{"skip_level:watched"}));
}

TEST_F(AnalyticsTest, ThePlayerIsIdentifiedOnceTheRecordIsReady) {
    bool ready = false;
    // The hook captures `ready` by reference, so setting the variable later is enough to change
    // the answer.
    YandexMetricaProvider::playerReady = [&] { return ready; };
    YandexMetricaProvider::deviceIdentifier = [] { return std::string("device-42"); };
    World w;
    auto* service = MakeService(w);
    auto* metrics = service->GetComponent<YandexMetricaProvider>();
    ASSERT_NE(metrics, nullptr);
    service->LevelStart("normal", "level_1", 1, "new_game");  // sent before identification
    w.StepFrames(10);
    // Ten frames with the hook returning false leave the provider waiting and the profile id
    // empty.
    EXPECT_FALSE(metrics->activated());
    EXPECT_EQ(AppMetricaSdk::Get().userProfileId(), "");
    ready = true;
    // One frame is enough after the record becomes ready, so the provider must ask again on each
    // frame while it waits.
    w.StepFrames(1);
    EXPECT_TRUE(metrics->activated());
    EXPECT_EQ(AppMetricaSdk::Get().userProfileId(), "device-42");
    // The single line is the level start from before. It was written without a profile, and
    // identifying the player adds no event of its own.
    EXPECT_EQ(Events(MetricsFile).size(), 1u);
}

// Steps frames until `done` holds, sleeping a little between frames so that the worker can
// finish; at most `realSeconds` of wall time.
template <class F>
bool StepUntil(World& w, F done, double realSeconds = 10) {
    // The limit uses a steady clock, so a change of the system time can't shorten or stretch it.
    // It counts real time, not the game time that Step advances.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    // The condition is tested before the limit, so one that already holds returns true without
    // stepping a frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        // Both kinds of time have to move: the frames drive the service's timers, and the sleep
        // gives the worker real time. A frame is about 16.7 ms of game time for at least 2 ms of
        // sleep, so game time may run up to about eight times faster than the clock.
        w.Step(1.f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

struct ProbeCase {
    const char* name;
    int status;  // 0: nothing listens on the port
    // The flag expected after the probe. In the cases below 200 and 204 count as a connection,
    // while 404, 503 and a refused connection do not.
    bool internet;
};

class ProbeTest : public AnalyticsTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(ProbeTest, TheProbeSetsTheConnectionFlag) {
    const ProbeCase& c = GetParam();
    // Declared before the World, so it is destroyed after it and keeps listening for as long as
    // the service exists.
    std::unique_ptr<LocalHttpServer> server;
    std::string url;
    if (c.status) {
        server = std::make_unique<LocalHttpServer>(c.status);
        url = server->url();
    } else {
        url = "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/probe";
    }
    World w;
    AnalyticsSettings::Instance().internetProbeUrl = url;
    // Starting from the opposite value makes the later check meaningful: the flag can match only
    // if the probe has set it.
    AnalyticsService::isInternet = !c.internet;
    int yes = 0, no = 0;
    // The two counters are added up below, so the wait ends on either answer and a wrong one shows
    // up in the checks rather than as a timeout.
    AnalyticsService::internetConnection.Add([&] { ++yes; });
    AnalyticsService::noInternetConnection.Add([&] { ++no; });
    bool controller = false;
    AnalyticsService::gameControllerExists = [&] { return controller; };
    auto* service = MakeService(w);
    w.StepFrames(5);
    EXPECT_FALSE(service->isProbing());  // waits for the game controller
    controller = true;
    // The answer comes from a worker, so the number of frames it needs isn't fixed and the test
    // waits for the first callback instead.
    ASSERT_TRUE(StepUntil(w, [&] { return yes + no == 1; }));
    EXPECT_EQ(AnalyticsService::isInternet, c.internet);
    EXPECT_EQ(yes, c.internet ? 1 : 0);
    // The closed-port case has no server, hence no request count to check.
    if (server) {
        EXPECT_EQ(server->requests(), 1);
    }

    // The next probe follows 3 seconds later.
    w.StepSeconds(2.8f);
    EXPECT_EQ(yes + no, 1);
    ASSERT_TRUE(StepUntil(w, [&] { return yes + no == 2; }));
    if (server) {
        EXPECT_EQ(server->requests(), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Probe, ProbeTest,
                         ::testing::Values(ProbeCase{"ok", 200, true},
                                           ProbeCase{"no_content", 204, true},
                                           ProbeCase{"server_error", 503, false},
                                           ProbeCase{"not_found", 404, false},
                                           ProbeCase{"closed_port", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsTest, AnUnreachableNetworkIsNotProbed) {
    LocalHttpServer server(200);
    World w;
    NetworkReachability::SetForTests(false);
    AnalyticsSettings::Instance().internetProbeUrl = server.url();
    AnalyticsService::gameControllerExists = [] { return true; };
    int no = 0;
    AnalyticsService::noInternetConnection.Add([&] { ++no; });
    MakeService(w);
    w.StepFrames(1);
    // No waiting for a worker is needed here: the negative answer is there within the first two
    // frames, one of them stepped by MakeService.
    EXPECT_EQ(no, 1);
    w.StepSeconds(9.1f);
    // One report at the start and one after each pause of 3 s, at about 3, 6 and 9 s, make 4
    // within 9.1 s.
    EXPECT_EQ(no, 4);
    EXPECT_FALSE(AnalyticsService::isInternet);
    // The server would have answered 200, so zero requests show that reachability is checked
    // before anything is sent.
    EXPECT_EQ(server.requests(), 0);
}

TEST_F(AnalyticsTest, MalformedSettingsNameTheFileAndField) {
    World w;
    AnalyticsSettings s;
    s.appsFlyerDevKey = "short";
    s.appsFlyerAppId = "com.example";
    s.internetProbeUrl = "http://127.0.0.1/";
    // The path is only a label for the messages here: the values come from `s`, and the log puts
    // the given path before the name of the field.
    EXPECT_FALSE(s.Validate("Settings/AnalyticsSettings.json"));
    EXPECT_TRUE(Log::Contains("Settings/AnalyticsSettings.json: appsFlyerDevKey: expected 22"));
    // The bad values were set on a local copy, so the shared settings must still pass.
    EXPECT_TRUE(AnalyticsSettings::Instance().Validate("shipped"));
}

}  // namespace
}  // namespace pp::test
