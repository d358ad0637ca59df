// What every harness needs once: the game's content types registered, the console quiet, no
// display or audio device, and a player data folder of its own in the temporary folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pp {

// Returns the harness's data folder (created empty on the first call).
const std::string& FuzzSetup();

inline std::string FuzzText(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace pp
