// The player database load: any file as "user.db" either loads (unreadable values reset,
// tampering flagged) or is refused with a reason; it never crashes the game.
#include <filesystem>
#include <fstream>

#include "engine/world.h"
#include "game/db/user_db_manager.h"
#include "support/fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pp;
    namespace fs = std::filesystem;
    const std::string& dir = FuzzSetup();
    World world;
    UserDBManager::Reset();
    for (const char* f : {"user.db", "user.db-wal", "user.db-shm", "user.db-journal"})
        fs::remove(fs::path(dir) / f);
    {
        std::ofstream out(fs::path(dir) / "user.db", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    if (UserDBManager::InitForTests(dir)) {
        UserDBManager::user->Current().keyCount = UserDBManager::user->Current().keyCount;
        UserDBManager::ExportToJSON();
    } else if (UserDBManager::openError.empty()) {
        __builtin_trap();  // refused without a reason
    }
    UserDBManager::Reset();
    return 0;
}
