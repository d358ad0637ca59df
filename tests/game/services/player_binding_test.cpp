/*
 * Runs the analytics and haptics services with their hooks left unbound, so that they ask the
 * player database itself. Each test first checks the behaviour before the database is ready, then
 * opens one in the test's folder with InitForTests and checks that the services pick it up.
 */
#include "engine/game_object.h"
#include "engine/world.h"
#include "game/db/user_db_manager.h"
#include "game/services/analytics_service.h"
#include "game/services/yandex_metrica_provider.h"
#include "platform/analytics/app_metrica_sdk.h"
#include "platform/device_info.h"
#include "platform/haptics/haptics.h"
#include "services_fixture.h"

namespace pp::test {
namespace {

// The services read the real player database when no test binds their hooks.
class PlayerBindingTest : public ServicesTest {};

TEST_F(PlayerBindingTest, TheMetricsSdkLearnsTheDeviceOnceThePlayerIsReady) {
    World w;
    auto* service = GameObject::Create("Analytics")->AddComponent<Analytics::AnalyticsService>();
    w.StepFrames(3);
    auto* metrics = service->GetComponent<Analytics::YandexMetricaProvider>();
    ASSERT_NE(metrics, nullptr);
    // Three frames without a player database leave the provider waiting.
    EXPECT_FALSE(metrics->activated());
    ASSERT_TRUE(UserDBManager::InitForTests(_dir.string()));
    // The provider notices the database on the next frame, with no call from the test.
    w.StepFrames(1);
    EXPECT_TRUE(metrics->activated());
    EXPECT_EQ(AppMetricaSdk::Get().userProfileId(), DeviceInfo::UniqueIdentifier());
}

TEST_F(PlayerBindingTest, VibrationFollowsThePlayersSetting) {
    World w;
    Haptics::Vibrate(100, 1);  // the player database is not ready: nothing
    EXPECT_TRUE(Haptics::Requests().empty());
    ASSERT_TRUE(UserDBManager::InitForTests(_dir.string()));
    Haptics::LightImpact();
    EXPECT_EQ(Haptics::Requests().size(), 1u);
    // The setting is changed in memory on the current record and applies to the very next call, so
    // the count stays at 1.
    UserDBManager::user->Current().isVibration = false;
    Haptics::Vibrate(100, 1);
    EXPECT_EQ(Haptics::Requests().size(), 1u);
}

}  // namespace
}  // namespace pp::test
