// Facts of the device and the application that the game is given from outside.
#pragma once

#include <string>

namespace pp {

struct Platform {
    // The folder that holds the player's data; created on first use.
    static const std::string& DataDir();
    static void SetDataDir(std::string dir);
};

}  // namespace pp
