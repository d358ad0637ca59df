#include "engine/stop_signal.h"

#include <csignal>

namespace pp {
namespace {

volatile std::sig_atomic_t g_stop = 0;

extern "C" void onStopSignal(int) {
    g_stop = 1;
}

}  // namespace

void InstallStopSignalHandlers() {
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    // The handler goes after the first signal: a second one stops the process outright.
    sa.sa_flags = SA_RESETHAND;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

bool StopSignalReceived() {
    return g_stop != 0;
}

void ClearStopSignal() {
    g_stop = 0;
}

}  // namespace pp
