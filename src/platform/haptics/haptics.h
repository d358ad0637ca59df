// The device's haptics. Every request is carried out only while the player allows vibration
// (the game's composition root binds `isEnabled`; unset, requests go through). A carried-out
// request rumbles the first attached game controller, when SDL's game-controller subsystem is
// running, and is kept in a list that tests read; the list is cleared when the world is torn down.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace pp {

struct HapticRequest {
    enum class Kind { Vibrate, LightImpact };
    Kind kind = Kind::Vibrate;
    std::int64_t durationMs = 0;
    int amplitude = 0;     // 1 (weakest) to 255 (strongest), as the device's vibrator takes it
    bool rumbled = false;  // a game controller carried it out
    bool operator==(const HapticRequest&) const = default;
};

class Haptics {
  public:
    static constexpr std::int64_t LightImpactMs = 20;
    static constexpr int LightImpactAmplitude = 64;
    static constexpr int MaxAmplitude = 255;

    // Whether the player's vibration setting is on.
    static std::function<bool()> isEnabled;

    // A vibration of `durationMs` milliseconds; an amplitude outside 1..255 is clamped to it.
    static void Vibrate(std::int64_t durationMs, int amplitude);
    static void LightImpact();

    static const std::vector<HapticRequest>& Requests();
    static void ClearRequests();
};

}  // namespace pp
