// The settings assets: any text is read as each of them; a fault is a ContentError naming the
// field, never a crash or a value that a field cannot hold.
#include "engine/resources.h"
#include "game/boot/application_settings.h"
#include "game/boot/audio_settings.h"
#include "game/boot/game_settings.h"
#include "game/boot/iq_level_settings.h"
#include "game/services/ads_settings.h"
#include "game/services/analytics_settings.h"
#include "game/windows/shop_settings.h"
#include "support/fuzz_setup.h"

namespace {
template <class T>
void readAs(const pp::json& document) {
    try {
        pp::Resources::ReadAsset<T>(document, std::string(T::ResourcePath) + ".json");
    } catch (const pp::ContentError&) {
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pp;
    FuzzSetup();
    json document;
    try {
        document = Resources::ParseJson(FuzzText(data, size), "Settings/Fuzz.json");
    } catch (const ContentError&) {
        return 0;
    }
    readAs<GameSettings>(document);
    readAs<AudioSettings>(document);
    readAs<ApplicationSettings>(document);
    readAs<AdsSettings>(document);
    readAs<AnalyticsSettings>(document);
    readAs<IQLevelSettings>(document);
    readAs<ShopSettings>(document);
    return 0;
}
