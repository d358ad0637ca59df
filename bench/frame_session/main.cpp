// Frame times over a scripted session of the shipped game, headless at 1080 x 1920: start,
// solve the level by drawing, wait through the completion, next level, for ten levels, then
// leave the last level open untouched. Each frame is timed from the start of one frame's input
// phase to the next, as CPU time of the main thread (what the frame costs, whatever else the
// machine runs) and as wall time (which also holds waits on the disk). Prints the median, the
// worst and the share of frames over 16.7 ms, for the whole session, for the frames that
// change levels, for those showing a won level (its completion sequence) and for the idle
// frames at the end, and the process's resident memory once
// the last level has stood open (and its peak), with the memory sampled at the start, at
// each won level and after each level change, attributed to the caches that hold pictures.
//   frame_session [--levels N] [--idle-seconds S] [--data-dir DIR] [--frames-out FILE]
// --frames-out writes one line per frame (number, CPU ms, wall ms, level position, 1 when the
// level shown was won);
// --sdl-stretch draws stretched pictures through SDL's own path every frame, --sdl-triangles
// textured triangles (particles) through SDL's triangle rasteriser, --sdl-copies blended
// copies through SDL's blitters, --full-frames draws every
// changed frame in full instead of starting from its kept still part (for comparison);
// --paced lets each frame last at least 1/60 s of wall time, as the windowed game's frames do
// (for memory: what is let go after a time; the frame figures' wall times then hold the wait).
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/log.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite.h"
#include "engine/scene_manager.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/world.h"
#include "game/composition_root.h"
#include "game/game_types.h"
#include "game/level/base_level.h"
#include "game/level/game_controller.h"
#include "game/tools/game_playtest.h"
#include "game/tools/playtest.h"
#include "platform/platform.h"
#include "support/frame_clock.h"
#include "support/headless_game.h"
#include "support/memory_report.h"

namespace {
using namespace pp;

using bench::HeadlessGame;
using bench::MemorySample;
using bench::QuietHeadlessEnvironment;
using bench::threadCpuMs;
using bench::wallMs;

struct Frame {
    double cpu, wall;
    int level;  // the controller's position when the frame began
    bool won;   // the level shown was won (its completion sequence plays)
};

void report(const char* name, std::vector<Frame> frames) {
    if (frames.empty()) return;
    auto stats = [&](auto get, const char* what) {
        std::vector<double> v;
        for (const Frame& f : frames) v.push_back(get(f));
        std::sort(v.begin(), v.end());
        size_t over = static_cast<size_t>(
            std::count_if(v.begin(), v.end(), [](double x) { return x > 1000.0 / 60; }));
        std::printf(
            "%-14s %-4s frames %5zu  median %6.2f ms  p95 %6.2f ms  worst %6.2f ms  over "
            "16.7 ms %5.2f%%\n",
            name, what, v.size(), v[v.size() / 2], v[v.size() * 95 / 100], v.back(),
            100.0 * static_cast<double>(over) / static_cast<double>(v.size()));
    };
    stats([](const Frame& f) { return f.cpu; }, "cpu");
    stats([](const Frame& f) { return f.wall; }, "wall");
}

}  // namespace

int main(int argc, char** argv) {
    QuietHeadlessEnvironment();
    int levels = 10;
    double idleSeconds = 5;
    std::string dataDir, framesOut;
    bool sdlStretch = false, sdlTriangles = false, sdlCopies = false, fullFrames = false;
    bool paced = false;
    // Switches that turn one of the device's own drawing paths off, for comparison.
    const std::pair<const char*, bool*> switches[] = {{"--sdl-stretch", &sdlStretch},
                                                      {"--sdl-triangles", &sdlTriangles},
                                                      {"--sdl-copies", &sdlCopies},
                                                      {"--full-frames", &fullFrames},
                                                      {"--paced", &paced}};
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool isSwitch = false;
        for (const auto& [name, flag] : switches)
            if (a == name) *flag = isSwitch = true;
        if (isSwitch) continue;
        if (i + 1 >= argc) break;
        const char* v = argv[++i];
        if (a == "--levels") levels = std::atoi(v);
        if (a == "--idle-seconds") idleSeconds = std::atof(v);
        if (a == "--data-dir") dataDir = v;
        if (a == "--frames-out") framesOut = v;
    }
    HeadlessGame game(dataDir, "pp_frames_");
    World& world = game.world;
    RenderDevice* device = game.device.get();
    device->keepStretchedCopies = !sdlStretch;
    device->ownTriangles = !sdlTriangles;
    device->keepUnchangedPart = !fullFrames;
    device->ownCopies = !sdlCopies;
    if (!game.LoadScene()) return 1;

    std::vector<Frame> frames;
    double lastCpu = threadCpuMs(), lastWall = wallMs();
    int lastLevel = 0;
    bool lastWon = false, recording = true;
    PlaytestHooks hooks = GamePlaytestHooks();
    auto input = world.inputHook;
    world.inputHook = [&] {
        // Paced: each frame takes at least 1/60 s of wall time, as in the windowed game.
        if (paced)
            if (double left = 1000.0 / 60 - (wallMs() - lastWall); left > 0)
                std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
        double c = threadCpuMs(), w = wallMs();
        if (recording) frames.push_back({c - lastCpu, w - lastWall, lastLevel, lastWon});
        lastCpu = c;
        lastWall = w;
        GameController* gc = GameController::instance.get();
        lastLevel = gc ? gc->CurrentLevelIndex() : 0;
        lastWon = hooks.levelSolved();
        if (input) input();
    };

    // The script's screenshot steps mark the points where memory is sampled.
    std::vector<MemorySample> memory;
    hooks.screenshot = [&](const std::string& point, std::string&) {
        memory.push_back(bench::SampleMemory(point, *device));
        return true;
    };
    json steps = json::array({{{"seconds", 1.5}}, {{"screenshot", "start"}}});
    for (int i = 0; i < levels; ++i) {
        steps.push_back({{"solve", true}});
        steps.push_back({{"seconds", 4}});
        steps.push_back({{"screenshot", "won " + std::to_string(i + 1)}});
        // After the fifth completed level the game asks for a rating; the player declines.
        if (i + 1 == 5) {
            steps.push_back({{"tap", "RateUsWidget.buttonExit"}});
            steps.push_back({{"seconds", 2}});
        }
        steps.push_back({{"tap", "GameWindow.buttonNextLevel"}});
        steps.push_back({{"seconds", 1.5}});
        steps.push_back({{"screenshot", "level " + std::to_string(i + 2)}});
    }
    PlaytestRunner runner(world, hooks);
    if (runner.Run(steps) != 0) {
        std::fprintf(stderr, "frame_session: %s\n", runner.error().c_str());
        return 2;
    }
    size_t sessionEnd = frames.size();
    // Untouched level: the frames after the level's own start-up has settled.
    world.StepSeconds(2);
    size_t idleBegin = frames.size();
    world.StepSeconds(static_cast<float>(idleSeconds));
    std::vector<Frame> idle(frames.begin() + static_cast<long>(idleBegin), frames.end());
    recording = false;
    memory.push_back(bench::SampleMemory("end", *device));
    double residentMb = memory.back().residentMb, peakMb = memory.back().peakMb;
    world.ApplicationQuit();

    std::vector<Frame> session(frames.begin() + 1, frames.begin() + static_cast<long>(sessionEnd));
    std::vector<Frame> changes, completion;
    for (const Frame& f : session)
        if (f.won) completion.push_back(f);
    for (size_t i = 1; i < session.size(); ++i)
        if (session[i].level != session[i - 1].level) {
            // The frame that creates the next level, and the one after it.
            changes.push_back(session[i - 1]);
            changes.push_back(session[i]);
        }
    std::printf("frame_session: %d levels, positions reached %d\n", levels, lastLevel);
    report("session", session);
    report("level-change", changes);
    report("completion", completion);
    report("idle", idle);
    std::printf("audio device opened %d time(s)\n", AudioSystem::OpenCount());
    std::printf("frames drawn %llu, of them begun from a kept still part %llu\n",
                static_cast<unsigned long long>(device->framesDrawn()),
                static_cast<unsigned long long>(device->framesFromKeptPart()));
    const std::vector<std::string>& inFrame = Sprite::RasterisedInFrames();
    std::printf("pictures rasterised in a frame: %zu", inFrame.size());
    for (const std::string& p : inFrame) std::printf(" %s", p.c_str());
    std::printf("\n");
    std::printf("memory after the session: resident %.1f MB, peak %.1f MB\n", residentMb, peakMb);
    bench::PrintMemory(memory);
    std::vector<size_t> order(session.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return session[a].cpu > session[b].cpu; });
    std::printf("worst cpu frames (ms @ frame, level position):");
    for (size_t i = 0; i < std::min<size_t>(8, order.size()); ++i)
        std::printf(" %.1f@%zu,%d", session[order[i]].cpu, order[i] + 1, session[order[i]].level);
    std::printf("\n");
    if (!framesOut.empty())
        if (FILE* f = std::fopen(framesOut.c_str(), "w")) {
            for (size_t i = 0; i < frames.size(); ++i)
                std::fprintf(f, "%zu %.3f %.3f %d %d\n", i, frames[i].cpu, frames[i].wall,
                             frames[i].level, frames[i].won ? 1 : 0);
            std::fclose(f);
        }
    return 0;
}
