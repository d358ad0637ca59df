// Every caption of the game window, in every language the game speaks, stays inside its box
// and has a glyph for every character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/resources.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/boot/game_settings.h"
#include "game/game_types.h"
#include "game/locale/locale_service.h"
#include "game/locale/localized_item.h"
#include "game/locale/text_format.h"
#include "game/locale/text_table_reader.h"

namespace pp {
namespace {

// Builds the window prefab once, pairs its text objects with the ids of the texts they can show,
// then writes each language's text into those same objects and compares the measured size with the
// box. The pairs come from the localized items in the window and from captions added by object
// name. No game runs here: nothing is stepped, so a text changes only where the loop sets it.
struct Caption {
    Text* text;
    std::string id;       // the text shown in it
    bool number = false;  // a format filled with the highest level number
};

TEST(CaptionFit, EveryCaptionFitsItsBoxInEveryLanguage) {
    Log::SetEcho(false);
    RegisterGameTypes();
    World world;
    auto prefab = Resources::LoadPrefab("Prefabs/GameWindow");
    ASSERT_TRUE(prefab);
    GameObject* window = Instantiate(*prefab, nullptr);

    std::vector<Caption> captions;
    for (LocalizedItem* item : window->GetComponentsInChildren<LocalizedItem>(true))
        if (Text* t = item->gameObject()->GetComponent<Text>(); t && !item->stringId.empty())
            captions.push_back({t, item->stringId});
    // The captions the window fills itself (see the top panel and the completion panel).
    Text* longLevel = nullptr;
    for (Text* t : window->GetComponentsInChildren<Text>(true)) {
        if (t->gameObject()->name == "LongLevelText") longLevel = t;
        if (t->gameObject()->name == "WinText") {
            // One box shows either of these two texts, so both are measured in it.
            captions.push_back({t, "level_passed", true});
            captions.push_back({t, "all_levels_played"});
        }
    }
    ASSERT_TRUE(longLevel);
    GameSettings::ApplyFontStyle(*longLevel, true, false);
    captions.push_back({longLevel, "level_number", true});
    // With one WinText, three entries are added by hand, so passing needs at least three localized
    // items; a nearly empty list would prove nothing.
    ASSERT_GT(captions.size(), 5u);

    // Positions count from 1, so the size of the order is the highest number shown: 120 entries
    // give "120", the longest case.
    const std::string highest = std::to_string(GameSettings::Instance().levelOrders.size());
    for (const auto& lang : LocaleService::Instance().SupportedLanguages()) {
        auto table = LoadTextTable(LocaleService::ResourcePrefix + lang.Second);
        ASSERT_TRUE(table) << lang.First;
        // An unknown id gives an empty string, and of duplicate ids the last one wins.
        auto lookup = [&](const std::string& id) {
            std::string found;
            for (const LocaleData& d : *table)
                if (d.LocaleId == id) found = d.Text;
            return found;
        };
        for (const Caption& c : captions) {
            std::string text = lookup(c.id);
            if (text.find_first_not_of(' ') == std::string::npos) continue;  // English is shown
            if (c.number) text = TextFormat::Format(text, highest);
            c.text->SetText(text);
            // No frame passes in this test, so the layout is rebuilt by hand before the bounds are
            // read.
            c.text->ForceMeshUpdate();
            Vector2 box = c.text->transform().size(), used = c.text->textBounds();
            const std::string where = lang.First + " '" + text + "' in " +
                                      c.text->gameObject()->Path() + " (" + c.id + ")";
            // Half a unit of rounding is allowed: 200.4 passes in a box of 200, 200.6 does not.
            EXPECT_LE(used.x, box.x + 0.5f) << where << " is too wide";
            EXPECT_LE(used.y, box.y + 0.5f) << where << " is too tall";
            EXPECT_TRUE(c.text->missingGlyphs().empty()) << where << " has characters no font has";
        }
    }
}

}  // namespace
}  // namespace pp
