/*
 * Keeps the player's data folder in one function-local string and copies it to
 * Application::persistentDataPath. A folder set before the first DataDir call wins; otherwise
 * SDL's preference path is used, or ./data when SDL gives none.
 */
#include "platform/platform.h"

#include <filesystem>

#include <SDL.h>

#include "engine/world.h"

namespace pp {
namespace {
std::string& dataDir() {
    static std::string d;
    return d;
}
}  // namespace

void Platform::SetDataDir(std::string dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    dataDir() = std::move(dir);
    Application::persistentDataPath = dataDir();
}

const std::string& Platform::DataDir() {
    if (dataDir().empty()) {
        char* p = SDL_GetPrefPath("PencilPuzzle", "PencilPuzzle");
        std::string dir = p ? p : "./data";
        SDL_free(p);
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        SetDataDir(dir);
    }
    return dataDir();
}

}  // namespace pp
