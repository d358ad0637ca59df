// Text layout and rasterisation on SDL_ttf (HarfBuzz shaping). Layout needs no display: it
// measures with the font files alone, in canvas units at the text's font size.
//
// A text is cut into runs of one font each: every character takes the text's font when the
// font has it, else the first fallback font of the library that has it (Noto Sans Thai has
// no Latin letters or digits, Noto Sans has no Thai or Chinese). Spaces and combining marks
// stay in the run of the character before them. Lines break at spaces, between Chinese,
// Japanese and Korean ideographs, and, for a word wider than the whole line, between
// characters. Characters no font has are listed in `missing` (they draw as boxes).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/bitmap.h"
#include "engine/render/font.h"

namespace pp {

struct TextStyle {
    Font font;  // empty: the library's default font
    int size = 36;
    bool bold = false;
    bool italic = false;
    float lineSpacing = 0;  // extra space between lines, in hundredths of the font size
    bool wrap = true;
    bool fallbacks = true;  // false: every character takes the text's own font
};

struct TextRun {
    std::string text;  // UTF-8
    std::shared_ptr<const FontFace> face;
    bool syntheticBold = false;  // bold asked for and the face has no bold face
    int line = 0;
    float x = 0;  // from the line's start
    float width = 0;
    float yOffset = 0;  // from the line's top to the run's top (baseline alignment)
    float height = 0;
};

struct TextLine {
    float y = 0;      // from the block's top, downwards
    float width = 0;  // without trailing spaces
};

struct TextLayout {
    int fontSize = 0;
    std::vector<TextRun> runs;
    std::vector<TextLine> lines;
    float lineHeight = 0;
    Vector2 size;  // the block's extent
    std::vector<char32_t> missing;
    bool ok = false;  // false when no font could be opened
};

// Lays a text out at one size; maxWidth <= 0 (or style.wrap false) means no wrapping.
TextLayout LayoutText(const std::string& text, const TextStyle& style, float maxWidth);
// Lays a text out at the largest whole size in [minSize, maxSize] that fits the box (at
// minSize when none does).
TextLayout LayoutTextToFit(const std::string& text, TextStyle style, Vector2 box, int minSize,
                           int maxSize);
// True when the layout fits the box.
bool LayoutFits(const TextLayout& layout, Vector2 box, bool wrap);
// Renders one run in `color` (opaque) at `scale` target pixels per canvas unit. Drawing it
// untinted is the software renderer's fast path; tinting each frame costs several times more.
std::shared_ptr<Bitmap> RenderTextRun(const TextRun& run, const TextStyle& style, int fontSize,
                                      float scale, Color32 color = {255, 255, 255, 255});
// Whether a font (or any fallback, when withFallbacks) has a glyph for the character.
bool FontHasGlyph(const Font& font, char32_t ch, bool withFallbacks = false);

}  // namespace pp
