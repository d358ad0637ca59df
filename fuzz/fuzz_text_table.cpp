// The text tables ("Localization/text_XX"), read as the game reads them: any file gives entries
// (faults logged, entries skipped) or no table at all, never a crash or an escaping exception.
#include <filesystem>
#include <fstream>

#include "engine/resources.h"
#include "game/locale/text_table_reader.h"
#include "support/fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pp;
    namespace fs = std::filesystem;
    // The table is the only content this harness reads, so its assets folder is its own.
    static const fs::path root = [] {
        fs::path r = fs::path(FuzzSetup()) / "assets";
        fs::create_directories(r / "Localization");
        Resources::SetRoot(r.string());
        return r;
    }();
    {
        std::ofstream out(root / "Localization" / "text_FZ.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    LoadTextTable("Localization/text_FZ");
    return 0;
}
