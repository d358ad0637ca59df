// Frame times while the player drags the level list of the shipped game up and down, headless
// at 1080 x 1920 with every level of the order completed (so every row that comes into view
// shows three level icons). Each frame is timed from the start of one frame's input phase to
// the next, as CPU time of the main thread and as wall time (which also holds waits on the
// disk). Prints the time the list takes to fill again; the frame that opens the list, a second
// after the fill, and the next, with the pictures rasterised in a frame while it opened; and the
// median, p95 and worst, and the share over 16.7 ms, of the second in which the list opens and of
// the frames while it moves; last, the frame in which a tap on a cell builds its level, and the
// worst frame from the tap on (wall time also holds waits for the level's pictures being made
// by the raster worker). With
// --no-draw nothing is drawn: the frames then hold only the game's own work (the list's scrolling,
// the cells it fills and what they load), which drawing would drown.
//   level_list_scroll [--sweeps N] [--data-dir DIR] [--no-draw]
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite.h"
#include "engine/scene_manager.h"
#include "engine/ui/event_system.h"
#include "engine/world.h"
#include "game/boot/game_settings.h"
#include "game/composition_root.h"
#include "game/db/user_complete_level_table.h"
#include "game/db/user_db_manager.h"
#include "game/db/user_table.h"
#include "game/game_types.h"
#include "game/game_ui/game_window.h"
#include "game/tools/game_playtest.h"
#include "game/tools/playtest.h"
#include "game/windows/level_flow.h"
#include "game/windows/level_list_widget.h"
#include "game/windows/window_manager.h"
#include "platform/platform.h"
#include "support/frame_clock.h"
#include "support/headless_game.h"

namespace {
using namespace pp;

using bench::HeadlessGame;
using bench::QuietHeadlessEnvironment;
using bench::threadCpuMs;
using bench::wallMs;

void report(const char* phase, const char* what, std::vector<double> v) {
    if (v.empty()) return;
    std::sort(v.begin(), v.end());
    const auto over = std::count_if(v.begin(), v.end(), [](double x) { return x > 1000.0 / 60; });
    std::printf(
        "%-6s %-4s frames %5zu  median %6.2f ms  p95 %6.2f ms  worst %6.2f ms  over "
        "16.7 ms %5.2f%%\n",
        phase, what, v.size(), v[v.size() / 2], v[v.size() * 95 / 100], v.back(),
        100.0 * static_cast<double>(over) / static_cast<double>(v.size()));
}

}  // namespace

int main(int argc, char** argv) {
    QuietHeadlessEnvironment();
    int sweeps = 8;
    std::string dataDir;
    bool draw = true;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--no-draw") draw = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--sweeps") sweeps = std::atoi(argv[i + 1]);
        if (a == "--data-dir") dataDir = argv[i + 1];
    }
    HeadlessGame game(dataDir, "pp_list_", draw);
    World& world = game.world;
    if (!game.LoadScene()) return 1;

    PlaytestHooks hooks = GamePlaytestHooks();
    hooks.screenshot = [](const std::string&, std::string& error) {
        return error = "no screenshots here", false;
    };
    PlaytestRunner runner(world, hooks);
    if (runner.Run(json::array({{{"seconds", 1.5}}})) != 0) return 2;
    // Every level of the order completed, as after a long game.
    const std::vector<int>& order = GameSettings::Instance().levelOrders;
    for (size_t i = 0; i < order.size(); ++i)
        UserDBManager::userCompleteLevel->SetCompleteLevel(order[i], 30.f + static_cast<float>(i),
                                                           "");
    UserRecord& player = UserDBManager::user->Current();
    player.levelCompleteCount = static_cast<int>(order.size());
    player.Save();
    // Filling the list again (as after a skip) fills the rows in view at once.
    const double fillStart = threadCpuMs();
    if (GameWindow* w = WindowManager::GetWindowInstance<GameWindow>()) w->ReloadLevelList();
    const double fillMs = threadCpuMs() - fillStart;
    // The player opens the list a second later, not in the frame that filled it: a second of
    // wall time, each frame lasting at least 1/60 s as the windowed game's frames do, so that
    // the game's workers get the time they would get.
    auto input = world.inputHook;
    double frameStart = wallMs();
    world.inputHook = [&] {
        if (double left = 1000.0 / 60 - (wallMs() - frameStart); left > 0)
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
        frameStart = wallMs();
        if (input) input();
    };
    if (runner.Run(json::array({{{"seconds", 1}}})) != 0) return 2;
    std::vector<double> cpu, wall;
    double lastCpu = threadCpuMs(), lastWall = wallMs();
    world.inputHook = [&] {
        const double c = threadCpuMs(), w = wallMs();
        cpu.push_back(c - lastCpu);
        wall.push_back(w - lastWall);
        lastCpu = c;
        lastWall = w;
        if (input) input();
    };
    const size_t rasterisedBefore = Sprite::RasterisedInFrames().size();
    if (runner.Run(json::array({{{"tap", "GameWindow.buttonLevels"}}, {{"seconds", 1}}})) != 0)
        return 2;
    const std::vector<std::string>& rasterised = Sprite::RasterisedInFrames();
    const std::vector<std::string> rasterisedOpening(
        rasterised.begin() + static_cast<long>(rasterisedBefore), rasterised.end());
    // The second that opens the list (the first sample spans the set-up).
    std::vector<double> openCpu(cpu.begin() + 1, cpu.end()), openWall(wall.begin() + 1, wall.end());
    if (openCpu.size() < 3) return 2;
    cpu.clear();
    wall.clear();
    // The finger drags the list 30 canvas pixels a frame over its height, down (earlier rows)
    // and up (later rows) in turn; each release lets the list glide on.
    json steps = json::array();
    for (int i = 0; i < sweeps; ++i) {
        json stroke = json::array();
        for (int y = 500; y <= 1800; y += 30) stroke.push_back({540, i % 2 ? 2300 - y : y});
        steps.push_back({{"draw", stroke}});
    }
    if (runner.Run(steps) != 0) {
        std::fprintf(stderr, "level_list_scroll: %s\n", runner.error().c_str());
        return 2;
    }
    std::vector<double> scrollCpu = cpu, scrollWall = wall;
    // The player comes back to the first rows and chooses level 2 (not the level that is
    // prepared next): the list closes and the level is built. Paced as above: the level is
    // read and its pictures made by workers meanwhile.
    cpu.clear();
    wall.clear();
    std::vector<int> positions;
    world.inputHook = [&] {
        if (double left = 1000.0 / 60 - (wallMs() - lastWall); left > 0)
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
        const double c = threadCpuMs(), w = wallMs();
        cpu.push_back(c - lastCpu);
        wall.push_back(w - lastWall);
        lastCpu = c;
        lastWall = w;
        positions.push_back(LevelFlow::CurrentPosition());
        if (input) input();
    };
    if (GameWindow* w = WindowManager::GetWindowInstance<GameWindow>())
        if (GameObject* panel = w->levelListWidget.get())
            if (auto* widget = panel->GetComponent<LevelListWidget>()) widget->JumpToOpeningRow();
    const std::string cell =
        "Game/Canvas/Windows/GameWindow/LevelListWidget/Panel/List/[Level] 0/Level 2";
    if (runner.Run(json::array({{{"frames", 2}}, {{"tap", cell}}, {{"frames", 40}}})) != 0) {
        std::fprintf(stderr, "level_list_scroll: %s\n", runner.error().c_str());
        return 2;
    }
    world.inputHook = input;
    world.ApplicationQuit();
    std::printf("level_list_scroll: %zu levels completed, %d sweeps\n", order.size(), sweeps);
    std::printf("fill   cpu  %.2f ms (the list filled again with its rows in view)\n", fillMs);
    // The tap presses in one frame and lets go in the next, which opens the list.
    std::printf(
        "open   frame cpu %6.2f ms  wall %6.2f ms (the list opens); the next cpu %6.2f ms\n",
        openCpu[1], openWall[1], openCpu[2]);
    std::printf("pictures rasterised in a frame while the list opened: %zu",
                rasterisedOpening.size());
    for (const std::string& p : rasterisedOpening) std::printf(" %s", p.c_str());
    std::printf("\n");
    report("open", "cpu", openCpu);
    report("open", "wall", openWall);
    report("scroll", "cpu", scrollCpu);
    report("scroll", "wall", scrollWall);
    // From the tap's release (sample 4: the first sample spans the set-up, then two frames
    // before the tap and its press) on. Sample i times the frame before it, which changed the
    // position when it differs from the one sample i - 1 read: that frame built the level.
    // Paced, a wall time is at least 1/60 s; more is a frame that overran.
    size_t built = 0;
    for (size_t i = 2; i < positions.size() && !built; ++i)
        if (positions[i] != positions[i - 1]) built = i;
    if (built > 0 && built < cpu.size()) {
        double worst = 0, worstWall = 0;
        for (size_t i = 4; i < cpu.size(); ++i) worst = std::max(worst, cpu[i]);
        for (size_t i = 4; i < wall.size(); ++i) worstWall = std::max(worstWall, wall[i]);
        std::printf(
            "choose frame cpu %6.2f ms  wall %6.2f ms (a cell's level is built, %zu frames after "
            "the tap's release); worst since the tap cpu %6.2f ms  wall %6.2f ms\n",
            cpu[built], wall[built], built - 4, worst, worstWall);
    }
    return 0;
}
