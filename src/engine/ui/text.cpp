/*
 * Lays out a string and draws it as one bitmap per run, with two caches in front of the costly
 * steps. layout() compares a key of the inputs with the last one and lays out again on a
 * difference, raising `_layoutVersion`. PrepareRasters compares that version, the scale and the
 * colour to decide whether the run bitmaps still hold. OnDraw goes through both, then places the
 * bitmaps by alignment.
 */
#include "engine/ui/text.h"

#include <cmath>

namespace pp {

// Holds what can change line breaks or glyph sizes. Colour and alignment are absent because they
// are applied after layout; a new layout input has to be added here or its changes go unnoticed.
Text::Key Text::currentKey() const {
    return {text,
            font.name(),
            fontSize,
            fontSizeMin,
            fontSizeMax,
            lineSpacing,
            static_cast<int>(fontStyle),
            enableAutoSizing,
            enableWordWrapping,
            transform().size()};
}

TextStyle Text::currentStyle() const {
    TextStyle s;
    s.font = font;
    s.size = static_cast<int>(std::lround(fontSize));
    s.bold = isBold();
    s.italic = fontStyle == FontStyles::Italic || fontStyle == FontStyles::BoldItalic;
    s.lineSpacing = lineSpacing;
    s.wrap = enableWordWrapping;
    return s;
}

void Text::ForceMeshUpdate() {
    Key k = currentKey();
    TextStyle s = currentStyle();
    if (enableAutoSizing) {
        _layout = LayoutTextToFit(text, s, k.box, static_cast<int>(std::lround(fontSizeMin)),
                                  static_cast<int>(std::lround(fontSizeMax)));
    } else {
        // A width of 0 goes with wrapping turned off.
        _layout = LayoutText(text, s, enableWordWrapping ? k.box.x : 0);
    }
    _key = std::move(k);
    _laidOut = true;
    ++_layoutVersion;
}

const TextLayout& Text::layout() {
    if (!_laidOut || !(currentKey() == _key)) ForceMeshUpdate();
    return _layout;
}

float Text::resolvedFontSize() {
    return static_cast<float>(layout().fontSize);
}
Vector2 Text::textBounds() {
    return layout().size;
}
int Text::lineCount() {
    return static_cast<int>(layout().lines.size());
}
std::vector<char32_t> Text::missingGlyphs() {
    return layout().missing;
}

void Text::PrepareRasters(float scale) {
    if (text.empty()) return;
    const TextLayout& l = layout();
    if (!l.ok) return;
    // Alpha is left out of the raster colour and applied as a tint in OnDraw, so fading a text
    // does not rasterise it again.
    Color32 rgb{Mathf::ChannelByte(color.r), Mathf::ChannelByte(color.g),
                Mathf::ChannelByte(color.b), 255};
    if (_bitmapVersion != _layoutVersion || std::fabs(_bitmapScale - scale) > 1e-4f ||
        !(rgb == _bitmapColor)) {
        TextStyle s = currentStyle();
        _bitmaps.clear();
        // A bitmap is pushed for each run, even a null one, because OnDraw pairs `_bitmaps[i]`
        // with `runs[i]`.
        for (const TextRun& run : l.runs)
            _bitmaps.push_back(RenderTextRun(run, s, l.fontSize, scale, rgb));
        _bitmapVersion = _layoutVersion;
        _bitmapScale = scale;
        _bitmapColor = rgb;
    }
}

void Text::OnDraw(Painter& painter) {
    if (text.empty() || color.a <= 0) return;
    const TextLayout& l = layout();
    if (!l.ok || l.runs.empty()) return;
    Rect r = worldRect();
    // Text can overflow its rectangle, so the test uses one three times as wide and high around
    // it.
    if (!painter.IsVisible({r.x - r.width, r.y - r.height, r.width * 3, r.height * 3})) return;

    const float scale = painter.pixelsPerUnit();
    PrepareRasters(scale);
    Color tint{1, 1, 1, color.a};

    int a = static_cast<int>(alignment);
    // The enum is laid out row by row in threes: Right is 5, giving column 2 (right) and row 1
    // (middle).
    int col = a % 3, row = a / 3;
    float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + l.size.y / 2 : r.yMin() + l.size.y;
    for (size_t i = 0; i < l.runs.size(); ++i) {
        const TextRun& run = l.runs[i];
        const auto& bmp = _bitmaps[i];
        if (!bmp) continue;
        const TextLine& line = l.lines[run.line];
        float left = col == 0   ? r.x
                     : col == 1 ? r.center().x - line.width / 2
                                : r.xMax() - line.width;
        // The raster may be a pixel off the measured width at other scales; keep its own size.
        Vector2 sz{static_cast<float>(bmp->width()) / scale,
                   static_cast<float>(bmp->height()) / scale};
        float y = top - line.y - run.yOffset;
        painter.DrawBitmap(*bmp, {left + run.x, y - sz.y, sz.x, sz.y}, tint);
    }
}

}  // namespace pp
