// A font style for interface texts. Fonts and materials are named by resource; the text
// renderer resolves the names to font files.
#pragma once

#include <string>

namespace pp {

struct GameFontSetting {
    std::string fontAsset;
    std::string material;
    std::string fontBoldAsset;  // may be empty: bold texts then keep fontAsset
    std::string materialBold;
    bool bold = false;  // the style flag given to texts
    int size = 0;
    int boldSize = 0;
    bool autoSize = false;
    int autoSizeMin = 0;
};

// A font style used when the current language is `lang`.
struct CustomFontSetting {
    std::string lang;
    GameFontSetting gameFontSetting;
};

}  // namespace pp
