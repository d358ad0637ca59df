// The text tables ("Localization/text_XX"): any text reads as entries (faults logged) or fails
// as a whole with ContentError.
#include "engine/resources.h"
#include "game/locale/text_table_reader.h"
#include "support/fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pp;
    FuzzSetup();
    try {
        json document = Resources::ParseJson(FuzzText(data, size), "Localization/text_FZ.json");
        ReadTextEntries(document, "Localization/text_FZ.json");
    } catch (const ContentError&) {
    }
    return 0;
}
