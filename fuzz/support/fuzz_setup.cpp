/*
 * Sets the process up on the first call: dummy SDL drivers, a quiet log, registered types and an
 * empty folder per process, deleted at exit; later calls just return the path.
 */
#include "support/fuzz_setup.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/log.h"
#include "game/game_types.h"
#include "platform/platform.h"

namespace pp {

const std::string& FuzzSetup() {
    static const std::string dir = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Log::SetEcho(false);
        RegisterGameTypes();
        std::string d =
            (std::filesystem::temp_directory_path() / ("pp_fuzz_" + std::to_string(::getpid())))
                .string();
        // Process ids are reused, so leftovers of an earlier run go first.
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        Platform::SetDataDir(d);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Platform::DataDir(), ec);
        });
        return d;
    }();
    return dir;
}

}  // namespace pp
