// The prefab reader (scenes, level templates, interface layouts): any text either builds or
// fails with ContentError; nothing else may escape, crash or recurse without end.
#include "engine/prefab.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "support/fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pp;
    FuzzSetup();
    World world;
    try {
        Prefab prefab;
        prefab.path = "Levels/Fuzz";
        prefab.file = "Levels/Fuzz.json";
        prefab.root = Resources::ParseJson(FuzzText(data, size), prefab.file);
        if (!prefab.root.is_object()) return 0;
        Instantiate(prefab);
    } catch (const ContentError&) {
    }
    return 0;
}
