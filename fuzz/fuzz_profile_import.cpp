// The profile import: any document either replaces the player tables or is refused with
// DBError, all or nothing; the database stays loadable either way.
#include "engine/json_text.h"
#include "engine/world.h"
#include "game/db/db_error.h"
#include "game/db/user_db_manager.h"
#include "support/fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pp;
    const std::string& dir = FuzzSetup();
    static World world;
    static bool ready = UserDBManager::InitForTests(dir);
    if (!ready) __builtin_trap();
    ordered_json document;
    try {
        document = ParseOrderedJsonText(FuzzText(data, size), "profile.json");
    } catch (const JsonTextError&) {
        return 0;
    }
    try {
        UserDBManager::ImportFromJSON(document);
    } catch (const DBError&) {
    }
    // What was imported (or kept) is what the next start reads.
    UserDBManager::ExportToJSON();
    return 0;
}
