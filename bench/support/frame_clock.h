// The two clocks the frame benchmarks read: the calling thread's CPU time (what a frame costs
// the main thread, whatever else the machine runs) and the wall clock, both in milliseconds.
#pragma once

#include <time.h>

#include <chrono>

namespace pp::bench {

inline double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

inline double wallMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace pp::bench
