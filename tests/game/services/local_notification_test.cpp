/*
 * Schedules notifications through LocalNotificationService and reads them back from the
 * LocalNotifications store, either at once or after a restart that has to load them from
 * notifications.json. The clock is frozen at a known time, so fire times can be compared exactly.
 * The last test writes the file by hand to see how damaged entries are handled.
 */
#include "engine/world.h"
#include "game/services/local_notification_service.h"
#include "platform/clock/clock.h"
#include "platform/notifications/local_notifications.h"
#include "services_fixture.h"

namespace pp::test {
namespace {

using namespace std::chrono_literals;

constexpr std::int64_t Start = 1798200000;  // 2026-12-25T12:00:00Z
const Color Orange{1, 0.5f, 0, 1};

// Stops the game's clock at a UTC time given in seconds.
void SetClock(std::int64_t unixSeconds) {
    // A frozen clock makes each fire time exactly the set time plus the delay, however long the
    // test takes.
    Clock::Freeze(true);
    // The clock counts in milliseconds, the tests in seconds.
    Clock::SetUtc(unixSeconds * 1000);
}

class LocalNotificationTest : public ServicesTest {
  protected:
    // Ids and fire times (seconds from Start) of the pending notifications, in file order.
    static std::vector<std::pair<int, std::int64_t>> Schedule() {
        std::vector<std::pair<int, std::int64_t>> out;
        // Taking Start away turns fire times back into delays, so a notification due in 48 h reads
        // as 48 * 3600 = 172800.
        for (auto& n : LocalNotifications::Get().Pending())
            out.push_back({n.id, n.fireTime - Start});
        return out;
    }
    // Tears the world down and starts a new one, as a restart of the game does.
    static void Restart(std::unique_ptr<World>& w, std::int64_t now = Start) {
        // The old World has to be gone before the new one is built. Assigning the new one directly
        // would construct it first, and two would exist at once.
        w.reset();
        w = std::make_unique<World>();
        SetClock(now);
    }
};

TEST_F(LocalNotificationTest, AddingAnIdAgainReplacesItsNotification) {
    World w;
    SetClock(Start);
    LocalNotificationService::AddNotification(1, "Come back", "Puzzles wait", 24h, Orange);
    LocalNotificationService::AddNotification(2, "Two", "Second", 48h, Orange);
    LocalNotificationService::AddNotification(1, "Again", "Later", 72h, Orange, "bell.wav");
    EXPECT_EQ(Schedule(),
              (std::vector<std::pair<int, std::int64_t>>{{2, 48 * 3600}, {1, 72 * 3600}}));
    auto* one = LocalNotifications::Get().Find(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->title, "Again");
    // The icon doesn't follow the "bell.wav" argument: a notification added without it gets
    // icon_bell too, as the file text in the next test shows.
    EXPECT_EQ(one->smallIcon, "icon_bell");

    LocalNotificationService::RemoveNotification(2);
    LocalNotificationService::RemoveNotification(99);  // unknown ids are ignored
    EXPECT_EQ(Schedule(), (std::vector<std::pair<int, std::int64_t>>{{1, 72 * 3600}}));
}

TEST_F(LocalNotificationTest, TheFileHoldsExactlyTheNewScheduleAfterARestart) {
    auto w = std::make_unique<World>();
    SetClock(Start);
    for (int id = 1; id <= 3; ++id)
        LocalNotificationService::AddNotification(id, "Old", "old", std::chrono::hours(id), Orange);
    // Drops ids 1 to 3, so none of them may come back from the file after the restart.
    LocalNotificationService::CancelAllLocalNotification();
    LocalNotificationService::AddNotification(7, "Привет", "Новые уровни", 20h, Orange);
    LocalNotificationService::AddNotification(8, "Weekly", "Seven days", 168h, Color{0, 0, 1, 1});

    Restart(w);
    EXPECT_EQ(Schedule(),
              (std::vector<std::pair<int, std::int64_t>>{{7, 20 * 3600}, {8, 168 * 3600}}));
    auto* seven = LocalNotifications::Get().Find(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->title, "Привет");
    EXPECT_EQ(seven->message, "Новые уровни");
    // 0.5 * 255 = 127.5 is stored as 128, or 80 in hex, and read back as 128 / 255 rather than
    // 0.5.
    EXPECT_EQ(seven->color, (Color{1, 128 / 255.f, 0, 1}));  // kept to 8 bits a channel

    auto doc = nlohmann::ordered_json::parse(FileText("notifications.json"));
    // Compares the exact text, including the order of the keys and the unescaped Cyrillic. 20 h
    // after 12:00 on the 25th is 08:00 on the 26th.
    EXPECT_EQ(
        doc["notifications"][0].dump(),
        R"({"id":7,"fireTime":"2026-12-26T08:00:00Z","title":"Привет","message":"Новые уровни","color":"#FF8000FF","smallIcon":"icon_bell"})");
}

TEST_F(LocalNotificationTest, NotificationsWhoseTimeHasPassedAreGoneAfterARestart) {
    auto w = std::make_unique<World>();
    SetClock(Start);
    LocalNotificationService::AddNotification(1, "a", "a", 1h, Orange);
    LocalNotificationService::AddNotification(2, "b", "b", 5h, Orange);
    Restart(w, Start + 2 * 3600);
    // The fire time stays fixed across a restart: still 5 h from Start, although only 3 h are left
    // on the clock.
    EXPECT_EQ(Schedule(), (std::vector<std::pair<int, std::int64_t>>{{2, 5 * 3600}}));
    // A second load at the same time must neither lose nor double the remaining entry.
    Restart(w, Start + 2 * 3600);
    EXPECT_EQ(Schedule().size(), 1u);
}

TEST_F(LocalNotificationTest, ADamagedFileKeepsItsReadableEntriesAndNamesTheField) {
    std::filesystem::create_directories(_dir);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // World exists.
    std::ofstream(_dir / "notifications.json") << R"({"notifications": [
        {"id": 1, "fireTime": "2030-01-01T00:00:00Z", "title": "ok", "message": "m", "color": "#FFFFFFFF"},
        {"id": 2, "fireTime": "tomorrow", "title": "bad", "message": "m", "color": "#FFFFFFFF"},
        {"id": 3, "fireTime": "2030-01-01T00:00:00Z", "title": "bad", "message": "m", "color": "red"}]})";
    World w;
    SetClock(Start);
    EXPECT_EQ(LocalNotifications::Get().Pending().size(), 1u);
    // Indexes count from zero, so notifications[1] is the entry with id 2.
    EXPECT_TRUE(
        Log::Contains("notifications.json: notifications[1].fireTime: expected a UTC time"));
    EXPECT_TRUE(Log::Contains("notifications.json: notifications[2].color"));

    // A write still in the queue could otherwise land on top of the damaged text written next.
    BackgroundFileWriter::Get().WaitIdle();
    std::ofstream(_dir / "notifications.json") << "{not json";
    LocalNotifications::Get().Reload();
    EXPECT_TRUE(LocalNotifications::Get().Pending().empty());
    EXPECT_TRUE(Log::Contains("notifications.json: expected an object"));
}

}  // namespace
}  // namespace pp::test
