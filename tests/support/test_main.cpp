// The main of every test program: tests run on SDL's dummy video and audio drivers unless the
// environment names others, so they behave the same with or without a display or sound card.
// The subsystems are connected as in the shipped game, before every test (a test may rebind a
// hook; the next one finds the shipped binding again), and no web request leaves 127.0.0.1.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/composition_root.h"
#include "platform/web/web_request.h"

namespace {

class ShippedConnections : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { pp::ConnectSubsystems(); }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("PP_LOG_QUIET", "1", 0);
    ::testing::InitGoogleTest(&argc, argv);
    pp::WebRequest::SetLoopbackOnly(true);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ShippedConnections);
    return RUN_ALL_TESTS();
}
