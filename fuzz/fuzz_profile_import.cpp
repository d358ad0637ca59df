// The profile import (restoring a backup): any text either replaces the player tables or is
// refused with a reason, all or nothing: a refused document changes nothing.
#include "engine/world.h"
#include "game/db/user_db_manager.h"
#include "game/windows/progress_backup.h"
#include "support/fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pp;
    const std::string& dir = FuzzSetup();
    // Never destroyed: the settings caches hook the world's teardown, and a static world would
    // be torn down after them at exit.
    static World* world = new World;
    static bool ready = UserDBManager::InitForTests(dir);
    if (!ready) __builtin_trap();
    const ordered_json before = UserDBManager::ExportToJSON();
    std::string detail;
    const BackupProblem problem = ProgressBackup::ImportBackupText(FuzzText(data, size), detail);
    if (problem != BackupProblem::None && UserDBManager::ExportToJSON() != before)
        __builtin_trap();  // refused, yet changed
    (void)world;
    return 0;
}
