// The shipped game scene loaded headless, as the frame benchmarks run it: the game's types and
// subsystems connected, player data in the given folder (or a fresh one of this process, removed
// at the end), a 1080 x 1920 headless render device and the scene's event system.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/render/render_device.h"
#include "engine/scene_manager.h"
#include "engine/ui/event_system.h"
#include "engine/world.h"
#include "game/composition_root.h"
#include "game/game_types.h"
#include "platform/platform.h"

namespace pp::bench {

// Before anything of SDL starts: no window, no sound card, no log lines in the figures.
inline void QuietHeadlessEnvironment() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("PP_LOG_QUIET", "1", 0);
}

class HeadlessGame {
  public:
    // `dataDir` empty: a fresh folder named `prefix` + the process id under the temp folder.
    // `draw` false leaves the render device detached, so frames build but draw nothing.
    HeadlessGame(std::string dataDir, const std::string& prefix, bool draw = true)
        : _dataDir(std::move(dataDir)), _ownDir(_dataDir.empty()) {
        if (_ownDir)
            _dataDir =
                (std::filesystem::temp_directory_path() / (prefix + std::to_string(getpid())))
                    .string();
        std::filesystem::remove_all(_dataDir);
        RegisterGameTypes();
        ConnectSubsystems();
        Log::SetEcho(false);
        Platform::SetDataDir(_dataDir);
        device = RenderDevice::CreateHeadless(1080, 1920);
        if (draw) device->Attach(world);
        EventSystem::Install(world);
    }
    ~HeadlessGame() {
        if (_ownDir) std::filesystem::remove_all(_dataDir);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Loads the game scene; false when it cannot be loaded.
    bool LoadScene() {
        SceneManager::SetBuildScenes({"Scenes/Game"});
        return SceneManager::LoadSceneNow(0);
    }

    World world;
    std::unique_ptr<RenderDevice> device;

  private:
    std::string _dataDir;
    bool _ownDir;
};

}  // namespace pp::bench
