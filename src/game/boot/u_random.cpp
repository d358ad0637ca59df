/*
 * Holds five separate generators, each a function-local static that seeds itself on first use, and
 * lets Init reseed them together.
 */
#include "game/boot/u_random.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace pp {

MyRandom& URandom::core() {
    static MyRandom r;
    return r;
}
MyRandom& URandom::gameplay() {
    static MyRandom r;
    return r;
}
MyRandom& URandom::weapon() {
    static MyRandom r;
    return r;
}
MyRandom& URandom::visual() {
    static MyRandom r;
    return r;
}
MyRandom& URandom::audio() {
    static MyRandom r;
    return r;
}

int URandom::randomSeed() {
    using namespace std::chrono;
    // Ticks from 0001-01-01 to 1970-01-01.
    constexpr std::int64_t kEpochTicks = 621355968000000000LL;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    std::int64_t ticks = duration_cast<nanoseconds>(now.time_since_epoch()).count() / 100;
    // tm_gmtoff is in seconds east of UTC, so a zone one hour ahead adds 3600 * 10000000 ticks;
    // kEpochTicks then moves the origin from 1970 to year 1.
    ticks += static_cast<std::int64_t>(local.tm_gmtoff) * 10000000LL + kEpochTicks;
    // The mask keeps the seed non-negative and makes it repeat every 65536 ticks, about 6.55
    // milliseconds.
    return static_cast<int>(ticks & 0xFFFF);
}

void URandom::Init() {
    Init(randomSeed());
}

void URandom::Init(int seed) {
    std::srand(static_cast<unsigned>(seed));
    // With one shared seed all five generators start on the same sequence, and they drift apart
    // only as they are used differently.
    core().seed(seed);
    gameplay().seed(seed);
    weapon().seed(seed);
    visual().seed(seed);
    audio().seed(seed);
}

}  // namespace pp
