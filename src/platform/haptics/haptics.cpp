#include "platform/haptics/haptics.h"

#include <algorithm>

#include <SDL.h>

#include "engine/world.h"

namespace pp {

std::function<bool()> Haptics::isEnabled;

namespace {

std::vector<HapticRequest>& requests() {
    static std::vector<HapticRequest> list;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::AddResetHook([] { list.clear(); });
    }
    return list;
}

// Rumbles the first attached game controller; false when there is none. The controller stays
// open (closing it would stop the rumble); it is found again by its instance id, which reads
// as none once SDL has closed it.
bool rumble(std::int64_t durationMs, int amplitude) {
    static SDL_JoystickID openId = -1;
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return false;
    SDL_GameController* pad = openId >= 0 ? SDL_GameControllerFromInstanceID(openId) : nullptr;
    if (pad && !SDL_GameControllerGetAttached(pad)) pad = nullptr;
    for (int i = 0; !pad && i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        pad = SDL_GameControllerOpen(i);
        if (pad) openId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    }
    if (!pad) return false;
    auto strength = static_cast<Uint16>(amplitude * 0xFFFF / Haptics::MaxAmplitude);
    auto ms = static_cast<Uint32>(std::clamp<std::int64_t>(durationMs, 0, 60000));
    return SDL_GameControllerRumble(pad, strength, strength, ms) == 0;
}

void carryOut(HapticRequest request) {
    if (Haptics::isEnabled && !Haptics::isEnabled()) return;
    request.rumbled = rumble(request.durationMs, request.amplitude);
    requests().push_back(request);
}

}  // namespace

void Haptics::Vibrate(std::int64_t durationMs, int amplitude) {
    if (durationMs <= 0) return;
    carryOut({HapticRequest::Kind::Vibrate, durationMs, std::clamp(amplitude, 1, MaxAmplitude)});
}

void Haptics::LightImpact() {
    carryOut({HapticRequest::Kind::LightImpact, LightImpactMs, LightImpactAmplitude});
}

const std::vector<HapticRequest>& Haptics::Requests() {
    return requests();
}

void Haptics::ClearRequests() {
    requests().clear();
}

}  // namespace pp
