/*
 * Asks the processor for AVX2 and keeps the answer in an atomic switch that callers read and may
 * turn off, but never on where AVX2 is lacking.
 */
#include "platform/gesture/wide_lanes.h"

#include <atomic>

namespace pp {
namespace {

bool ProcessorHasWideLanes() {
#if defined(PP_WIDE_LANES)
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

std::atomic<bool>& WideLanesOn() {
    static std::atomic<bool> on{ProcessorHasWideLanes()};
    return on;
}

}  // namespace

bool HasWideLanes() {
    return WideLanesOn().load(std::memory_order_relaxed);
}

bool UseWideLanes(bool on) {
    return WideLanesOn().exchange(on && ProcessorHasWideLanes());
}

}  // namespace pp
