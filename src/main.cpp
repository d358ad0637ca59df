// The executable: the game in a window by default, or headless for playtest scripts and the
// level snapshot tool.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app_runner.h"
#include "engine/log.h"
#include "engine/render/render_device.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/stop_signal.h"
#include "engine/world.h"
#include "game/composition_root.h"
#include "game/game_types.h"
#include "game/services/analytics_settings.h"
#include "game/tools/game_playtest.h"
#include "game/tools/level_checker.h"
#include "game/tools/snapshot_controller.h"
#include "platform/clock/clock.h"
#include "platform/platform.h"
#include "platform/system_language.h"
#include "platform/web/web_request.h"

namespace {

// Printed to stdout for --help and to stderr after a bad option. The exit codes at its end
// describe what main returns, so a new return value has to be added there as well.
const char* kUsage = R"(Pencil Puzzle - draw what is missing.

Usage: pencilpuzzle [options]
  --data-dir DIR     folder of the player's data (default: the user's preference folder)
  --headless         run without a window (implied by --play and --snapshot)
  --frames N         with --headless and no script: run N frames, then quit
  --lang NAME        interface language instead of the system one ("Russian", "ru", ...)
  --play SCRIPT      run a playtest script (JSON) headless, then exit
  --snapshot OUTDIR  render every level of the order in its solved state as PNG into OUTDIR
  --check-levels [LEVEL...]
                     check every level of the order (or the ones named, "7" or "Level0007"):
                     it loads and can be won, natural drawings of each answer pass and
                     common wrong shapes do not, its texts and icon are up to date
  --assets DIR       folder of the game's content (default: the one the game was built with)
  --clock TIME       start the game's clock at a local date and time (2026-12-24T09:30:00;
                     Z or +03:00 at the end gives the zone) instead of the system clock's
  --probe-url URL    headless only: the page the internet probe asks (default: a local address
                     where nothing answers; headless runs reach no address but 127.0.0.1)
  --help             show this text
Exit codes: 0 done, 1 bad options, start-up failure or a level check failed, 2 a playtest
step could not be done.
)";

// Port 9 (discard) on the loopback address: nothing answers, so the probe reports no internet.
constexpr const char* kLocalProbeUrl = "http://127.0.0.1:9/generate_204";

// An empty string means that the option was not given, and so does -1 for frames, which parse
// cannot produce because it refuses negative numbers. `check` is separate from checkLevels because
// --check-levels may come without names.
struct Options {
    std::string dataDir, lang, play, snapshot, assets, clock, probeUrl;
    std::vector<std::string> checkLevels;
    bool headless = false;
    bool check = false;
    int frames = -1;
};

// Reads the options from left to right and stops at the first bad one, with the reason in `error`.
// An option given twice keeps its last value, except that level names add up.
bool parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves the loop's own index past the value, so the value is not read as an option next.
        // The comma expression stores the message and returns false.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return error = a + " needs a value", false;
            out = argv[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            // Leaves the program at once, so options after --help are not looked at.
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--lang") {
            if (!value(o.lang)) return false;
        } else if (a == "--play") {
            if (!value(o.play)) return false;
            o.headless = true;
        } else if (a == "--snapshot") {
            if (!value(o.snapshot)) return false;
            o.headless = true;
        } else if (a == "--check-levels") {
            // Names are taken up to the next argument that begins with a dash: "--check-levels 7
            // Level0012 --lang ru" checks two levels and then reads --lang.
            o.check = o.headless = true;
            while (i + 1 < argc && argv[i + 1][0] != '-') o.checkLevels.push_back(argv[++i]);
        } else if (a == "--probe-url") {
            if (!value(o.probeUrl)) return false;
        } else if (a == "--assets") {
            if (!value(o.assets)) return false;
        } else if (a == "--clock") {
            if (!value(o.clock)) return false;
            std::string why;
            // The time is parsed here just to refuse a bad one before anything starts; main parses
            // the kept text again.
            if (!pp::Clock::ParseIso(o.clock, why)) return error = "--clock: " + why, false;
        } else if (a == "--frames") {
            std::string n;
            if (!value(n)) return false;
            char* end = nullptr;
            long v = std::strtol(n.c_str(), &end, 10);
            // strtol stops at the first character that is not part of the number, so "12x" leaves
            // `end` at "x" and is refused.
            if (!end || *end || v < 0) return error = "--frames needs a whole number", false;
            o.frames = static_cast<int>(v);
        } else {
            return error = "unknown option " + a, false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    std::string error;
    if (!parse(argc, argv, opt, error)) {
        std::fprintf(stderr, "pencilpuzzle: %s\n\n%s", error.c_str(), kUsage);
        return 1;
    }
    if (opt.headless) {
        // The last argument 0 keeps a driver already set in the environment. SDL reads these
        // variables when it starts its video and audio, so they are set before anything else is
        // done.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // A window turns these into a quit event; headless runs read the flag each frame.
        pp::InstallStopSignalHandlers();
    }
    // The content folder is set before the steps below, so that whatever they read comes from the
    // chosen one.
    if (!opt.assets.empty()) pp::Resources::SetRoot(opt.assets);
    pp::RegisterGameTypes();
    pp::ConnectSubsystems();
    // Headless runs are playtests and checks: nothing they start leaves this machine.
    if (opt.headless) pp::WebRequest::SetLoopbackOnly(true);
    if (!opt.lang.empty()) pp::SystemLanguage::Force(opt.lang);

    // The checker returns before the world below exists, so --clock, --data-dir and --probe-url
    // have no effect on it, and it takes precedence over --snapshot and --play.
    if (opt.check) return pp::RunLevelChecker(opt.checkLevels);

    pp::World world;
    if (!opt.clock.empty()) {
        std::string why;
        // Dereferencing without a test relies on parse having already refused every text that
        // ParseIso cannot read.
        pp::Clock::SetUtc(*pp::Clock::ParseIso(opt.clock, why));
    }
    if (opt.headless) {
        // Set before the scene is loaded, so that nothing in the scene can see the address meant
        // for normal play.
        pp::AnalyticsSettings::Instance().internetProbeUrl =
            opt.probeUrl.empty() ? std::string(kLocalProbeUrl) : opt.probeUrl;
    } else if (!opt.probeUrl.empty()) {
        // Refused here and not in parse, because --headless, --play or --snapshot may come after
        // --probe-url on the command line.
        std::fprintf(stderr, "pencilpuzzle: --probe-url is for headless runs\n");
        return 1;
    }
    // The snapshot tool reads content only; it neither needs nor creates a player data folder.
    if (!opt.snapshot.empty()) return pp::RunSnapshotTool(world, opt.snapshot);
    // Has to come before the log line below, which already asks for the folder, and before the
    // scene loads.
    if (!opt.dataDir.empty()) pp::Platform::SetDataDir(opt.dataDir);
    pp::Log::Info("Player data in " + pp::Platform::DataDir());

    // The single scene gets index 0, the index loaded just below and also by WindowManager::Start
    // when the player database is not ready.
    pp::SceneManager::SetBuildScenes({"Scenes/Game"});
    if (!pp::SceneManager::LoadSceneNow(0)) {
        std::fprintf(stderr, "pencilpuzzle: the game scene could not be loaded (see above)\n");
        return 1;
    }
    // The script is read whole once the scene is up; its path goes along with the text. --frames
    // is not used on this path.
    if (!opt.play.empty()) {
        std::ifstream in(opt.play);
        if (!in) {
            std::fprintf(stderr, "pencilpuzzle: cannot read %s\n", opt.play.c_str());
            return 1;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        return pp::RunPlaytestScript(world, ss.str(), opt.play);
    }
    pp::RunOptions run;
    if (opt.headless) {
        // Without --frames this passes -1 on. A windowed run does not get the option at all.
        run.maxFrames = opt.frames;
        return pp::RunHeadless(world, run);
    }
    return pp::RunWindowed(world, run);
}
