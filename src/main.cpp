#include <cstdio>

#include "game/game_types.h"

int main(int, char**) {
    pp::RegisterGameTypes();
    std::puts("Pencil Puzzle");
    return 0;
}
