// The game's five named random generators. `core` feeds the protected values and the
// completion sequence, `gameplay` picks random levels and sound clips; `weapon`, `visual` and
// `audio` exist for completeness. Each is created on first use and seeded from randomSeed().
#pragma once

#include "game/boot/my_random.h"

namespace pp {

class URandom {
  public:
    static MyRandom& core();
    static MyRandom& gameplay();
    static MyRandom& weapon();
    static MyRandom& visual();
    static MyRandom& audio();

    // The low 16 bits of the local date and time in 100-nanosecond ticks since the start of
    // year 1 (0 to 65535).
    static int randomSeed();

    static void Init();
    // Seeds the C library's global generator and all five generators with `seed`.
    static void Init(int seed);
};

}  // namespace pp
