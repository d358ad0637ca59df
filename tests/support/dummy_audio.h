// Tests play sounds through SDL's dummy audio driver, so they behave the same on machines with
// and without a sound card. ctest does not pass the driver to every test program, so a test
// that plays audio calls UseDummyAudioDriver() in its set-up.
#pragma once

#include <cstdlib>
#include <string>

#include "engine/audio/audio_system.h"

namespace pp {

inline void UseDummyAudioDriver() {
    const char* d = std::getenv("SDL_AUDIODRIVER");
    if (d && std::string(d) == "dummy") return;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem::Shutdown();
}

}  // namespace pp
