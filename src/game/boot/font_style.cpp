// GameSettings::ApplyFontStyle: the game's font style applied to an interface text.
#include "engine/log.h"
#include "engine/render/font.h"
#include "engine/ui/text.h"
#include "game/boot/game_settings.h"

namespace pp {

std::function<std::string()> GameSettings::currentLanguage;

void GameSettings::ApplyFontStyle(Text& text, bool bold, bool keepFontSize) {
    const GameSettings& settings = Instance();
    const GameFontSetting* style = &settings.mainGameFontSetting;
    std::string lang = currentLanguage ? currentLanguage() : std::string("EN");
    // The match is exact, case included, and the first entry wins, so a second entry for the same
    // language is never reached. Without a match the main style stays.
    for (const CustomFontSetting& custom : settings.customFontSettings)
        if (custom.lang == lang) {
            style = &custom.gameFontSetting;
            break;
        }

    const std::string& fontName =
        bold && !style->fontBoldAsset.empty() ? style->fontBoldAsset : style->fontAsset;
    if (!fontName.empty()) {
        // A font that tests false leaves the text's current font in place, while the size, style
        // flag and material below are still applied.
        if (Font f = Font::Named(fontName)) text.font = f;
    }
    // With size 40 and autoSizeMin 18, a regular text gets fontSize and fontSizeMax 40 and
    // fontSizeMin 18; keepFontSize leaves all three untouched.
    if (!keepFontSize) {
        float size = static_cast<float>(bold ? style->boldSize : style->size);
        text.fontSize = size;
        text.fontSizeMax = size;
        text.fontSizeMin = static_cast<float>(style->autoSizeMin);
    }
    text.fontStyle = style->bold ? FontStyles::Bold : FontStyles::Normal;
    text.material = bold ? style->materialBold : style->material;
    text.lineSpacing = 0;
}

}  // namespace pp
