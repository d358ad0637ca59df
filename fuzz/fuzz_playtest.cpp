// The playtest script reader: any text is refused with a message or run step by step against
// an empty world. Steps asking for more than a few seconds of frames are not run (they are
// valid, only slow).
#include "engine/json_text.h"
#include "engine/world.h"
#include "game/tools/playtest.h"
#include "support/fuzz_setup.h"

namespace {
bool quick(const pp::json& steps) {
    if (!steps.is_array()) return true;
    for (const auto& s : steps) {
        if (!s.is_object()) continue;
        for (const char* key : {"frames", "seconds"}) {
            auto it = s.find(key);
            if (it != s.end() && it->is_number() && it->get<double>() > 600) return false;
        }
        auto draw = s.find("draw");
        if (draw != s.end() && draw->is_array() && draw->size() > 600) return false;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pp;
    FuzzSetup();
    json steps;
    try {
        steps = ParseJsonText(FuzzText(data, size), "fuzz.json");
    } catch (const JsonTextError&) {
        return 0;
    }
    if (!quick(steps)) return 0;
    World world;
    PlaytestHooks hooks;
    hooks.disk = [](const std::string&, std::string&) { return true; };
    PlaytestRunner runner(world, hooks);
    runner.Run(steps);
    return 0;
}
