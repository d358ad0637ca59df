// Cold start: the time from the start of the program to the first frame in which the first
// level is shown with the white shroud fully faded, headless, frames stepped at 1/60 s as fast
// as they run. Each run starts a fresh player database in its own folder and a fresh process
// (the program re-runs itself), so nothing is warm. Prints one figure per line.
// PP_COLD_NO_RENDER=1 leaves the renderer detached, to tell drawing from the rest.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/render_device.h"
#include "engine/scene_manager.h"
#include "engine/world.h"
#include "game/composition_root.h"
#include "game/game_types.h"
#include "game/game_ui/game_window.h"
#include "game/level/game_controller.h"
#include "game/windows/window_manager.h"
#include "platform/platform.h"

namespace {

const auto g_start = std::chrono::steady_clock::now();

// One start in this process; returns milliseconds, or -1 when the level never showed.
double oneStart(const std::string& dataDir) {
    using namespace pp;
    RegisterGameTypes();
    ConnectSubsystems();
    Platform::SetDataDir(dataDir);
    World world;
    auto device = RenderDevice::CreateHeadless(1080, 1920);
    if (!std::getenv("PP_COLD_NO_RENDER")) device->Attach(world);
    SceneManager::SetBuildScenes({"Scenes/Game"});
    if (!SceneManager::LoadSceneNow(0)) return -1;
    for (int frame = 0; frame < 600; ++frame) {
        world.Step(1.f / 60);
        GameController* gc = GameController::instance.get();
        GameWindow* gw = WindowManager::GetWindowInstance<GameWindow>();
        if (gc && gc->currentLevel && gw && gw->whiteShroud && !gw->whiteShroud->activeSelf())
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                             g_start)
                .count();
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("PP_LOG_QUIET", "1", 0);
    if (argc == 3 && std::string(argv[1]) == "--once") {
        double ms = oneStart(argv[2]);
        std::printf("%.1f\n", ms);
        return ms < 0 ? 1 : 0;
    }
    const int runs = 7;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        std::string dir = (std::filesystem::temp_directory_path() /
                           ("pp_cold_" + std::to_string(getpid()) + "_" + std::to_string(i)))
                              .string();
        std::filesystem::remove_all(dir);
        std::string cmd = std::string(argv[0]) + " --once '" + dir + "'";
        auto t0 = std::chrono::steady_clock::now();
        FILE* p = popen(cmd.c_str(), "r");
        double inner = -1;
        if (p) {
            if (std::fscanf(p, "%lf", &inner) != 1) inner = -1;
            pclose(p);
        }
        double outer =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count();
        std::filesystem::remove_all(dir);
        if (inner < 0) {
            std::fprintf(stderr, "run %d: the first level never showed\n", i);
            return 1;
        }
        times.push_back(outer);
        std::printf("cold_start_run_ms %.1f (in process %.1f)\n", outer, inner);
    }
    std::sort(times.begin(), times.end());
    std::printf("cold_start_median_ms %.1f\n", times[times.size() / 2]);
    return 0;
}
