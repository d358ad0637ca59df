// The main of every test program: tests run on SDL's dummy video and audio drivers unless the
// environment names others, so they behave the same with or without a display or sound card.
// The subsystems are connected as in the shipped game.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/composition_root.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("PP_LOG_QUIET", "1", 0);
    ::testing::InitGoogleTest(&argc, argv);
    // The hooks the shipped game binds at start-up; a test that rebinds one restores it.
    pp::ConnectSubsystems();
    return RUN_ALL_TESTS();
}
