/*
 * Checks which haptic calls end up in the list of requests: the isEnabled hook is asked on each
 * call, amplitudes are clamped and vibrations of no length are dropped. The hook is static, so
 * SetUp installs one that allows everything and TearDown clears it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/world.h"
#include "platform/haptics/haptics.h"

namespace pp {
namespace {

using Kind = HapticRequest::Kind;

class HapticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Haptics::isEnabled = [] { return true; };
    }
    void TearDown() override { Haptics::isEnabled = nullptr; }
};

TEST_F(HapticsTest, RequestsFollowThePlayersVibrationSetting) {
    World w;
    bool vibration = true;
    // Replaces the fixture's hook with one that reads a local by reference. Two calls are made
    // with it true and two with it false, and only the first two are recorded.
    Haptics::isEnabled = [&] { return vibration; };
    Haptics::Vibrate(100, 1);
    Haptics::LightImpact();
    vibration = false;
    Haptics::Vibrate(100, 1);
    Haptics::LightImpact();
    EXPECT_EQ(Haptics::Requests(),
              (std::vector<HapticRequest>{{Kind::Vibrate, 100, 1, false},
                                          {Kind::LightImpact, Haptics::LightImpactMs,
                                           Haptics::LightImpactAmplitude, false}}));
}

TEST_F(HapticsTest, AmplitudesAreClampedAndEmptyVibrationsDropped) {
    World w;
    Haptics::Vibrate(50, 0);
    Haptics::Vibrate(50, 1000);
    // A length of 0 drops the request, while an amplitude of 0 is raised to 1 and kept.
    Haptics::Vibrate(0, 10);
    ASSERT_EQ(Haptics::Requests().size(), 2u);
    EXPECT_EQ(Haptics::Requests()[0].amplitude, 1);
    EXPECT_EQ(Haptics::Requests()[1].amplitude, Haptics::MaxAmplitude);
}

TEST_F(HapticsTest, WithoutAControllerNothingRumblesAndTheRecordEndsWithTheWorld) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    {
        World w;
        Haptics::Vibrate(100, 128);
        ASSERT_EQ(Haptics::Requests().size(), 1u);
        // Whether a request rumbles depends on the machine running the test, so the expected value
        // is taken from SDL.
        EXPECT_EQ(Haptics::Requests()[0].rumbled, SDL_NumJoysticks() > 0);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    World w;
    EXPECT_TRUE(Haptics::Requests().empty());
}

}  // namespace
}  // namespace pp
