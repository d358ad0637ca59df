#include <gtest/gtest.h>

#include <cstdio>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/game_types.h"
#include "game/locale/locale_service.h"
#include "game/locale/text_table_reader.h"

namespace pp {
namespace {

// Every character of every shipped language has a glyph in the game's fonts (its own font or
// a fallback), so no translated text shows empty boxes.
TEST(ShippedTexts, EveryCharacterHasAGlyph) {
    Resources::SetRoot(PP_ASSETS_DIR);
    RegisterGameTypes();
    Log::SetEcho(false);
    World world;
    for (const LanguageEntry& lang : LocaleService::Instance().SupportedLanguages()) {
        auto table = LoadTextTable("Localization/text_" + lang.Second);
        if (!table) continue;
        std::string all;
        for (const LocaleData& d : *table) all += d.Text + "\n";
        GameObject* go = GameObject::Create(lang.First, nullptr, true);
        go->transform().SetSizeDelta({4000, 100000});
        Text* t = go->AddComponent<Text>();
        t->text = all;
        std::vector<char32_t> missing = t->missingGlyphs();
        std::string codes;
        for (char32_t c : missing) {
            char buf[16];
            std::snprintf(buf, sizeof buf, " U+%04X", static_cast<unsigned>(c));
            codes += buf;
        }
        EXPECT_TRUE(missing.empty()) << lang.First << ":" << codes;
    }
    Log::SetEcho(true);
}

}  // namespace
}  // namespace pp
