// A text in its object's rectangle: font, size, style, alignment, colour, line spacing,
// wrapping and automatic sizing. The layout is made on demand (no display needed) and again
// whenever the text, its style or the rectangle's size changes; the runs are rasterised at
// the size they are shown, in the text's colour, and kept until the layout, the colour or
// the screen scale changes.
//
// With enableAutoSizing the size is the largest whole size between fontSizeMin and
// fontSizeMax at which the text fits the rectangle; resolvedFontSize() tells which.
// Characters the font lacks come from the fallback fonts (see text_layout.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/text_layout.h"
#include "engine/ui/graphic.h"

namespace pp {

enum class FontStyles { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

class Text : public Graphic {
  public:
    std::string text;
    Font font;             // empty: the default font of Settings/Fonts
    std::string material;  // the look's name, kept for styling code (drawing ignores it)
    float fontSize = 36;
    FontStyles fontStyle = FontStyles::Normal;
    bool enableAutoSizing = false;
    float fontSizeMin = 18;
    float fontSizeMax = 72;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool enableWordWrapping = true;
    // Extra space between lines, in hundredths of the font size (0: the font's own spacing).
    float lineSpacing = 0;

    void SetText(std::string value) { text = std::move(value); }
    bool isBold() const {
        return fontStyle == FontStyles::Bold || fontStyle == FontStyles::BoldItalic;
    }

    // Lays the text out now (it is also done on demand).
    void ForceMeshUpdate();
    const TextLayout& layout();
    // The size the text is shown at (after automatic sizing).
    float resolvedFontSize();
    // The laid-out block's size in canvas units.
    Vector2 textBounds();
    int lineCount();
    // Characters no font (own or fallback) has.
    std::vector<char32_t> missingGlyphs();

    void OnDraw(Painter& painter) override;
    // Makes the rasters of the laid-out runs at a pixel scale now (the first draw at that
    // scale otherwise makes them), for a text about to be shown.
    void PrepareRasters(float pixelsPerUnit);

  private:
    struct Key {
        std::string text;
        std::string font;
        float fontSize, fontSizeMin, fontSizeMax, lineSpacing;
        int style;
        bool autoSize, wrap;
        Vector2 box;
        bool operator==(const Key&) const = default;
    };
    Key currentKey() const;
    TextStyle currentStyle() const;

    Key _key{};
    bool _laidOut = false;
    TextLayout _layout;
    // Rasterised runs for the scale they were made at.
    std::vector<std::shared_ptr<Bitmap>> _bitmaps;
    float _bitmapScale = 0;
    Color32 _bitmapColor;
    uint64_t _layoutVersion = 0, _bitmapVersion = 0;
};

}  // namespace pp
