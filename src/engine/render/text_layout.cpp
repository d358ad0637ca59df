/*
 * Turns UTF-8 text into positioned runs and lines, searches for the largest size that fits a box,
 * and rasterises single runs through SDL_ttf. LayoutText decodes the text, gives each character a
 * face, cuts paragraphs at break opportunities and hands finished lines to emitRuns.
 * LayoutTextToFit repeats that at different sizes and uses surelyTallerThan to skip sizes that
 * cannot fit. Widths go through Measurer into the shared TextMeasures cache, so laying the same
 * text out again rarely reaches the font. RenderTextRun comes after layout and needs the style and
 * font size that the run was laid out with.
 */
#include "engine/render/text_layout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/render/open_fonts.h"
#include "engine/render/text_measures.h"

namespace pp {
namespace {

// ---------------------------------------------------------------- characters

std::vector<char32_t> decodeUtf8(const std::string& s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length, and 0 marks a stray continuation byte or an
        // invalid lead. For example E0 B8 81 has length 3 and decodes to 0x0E01.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        bool bad = false;
        for (int k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) bad = true;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(bad ? 0xFFFD : cp);
        // A broken sequence advances by one byte only, so a valid character that starts inside it
        // is still decoded.
        i += bad ? 1 : n;
    }
    return out;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0;
}
bool isThai(char32_t c) {
    return c >= 0x0E00 && c <= 0x0E7F;
}
// Marks that belong to the character before them.
bool isCombining(char32_t c) {
    // Besides accents and Thai vowel and tone marks this covers zero-width characters (200B to
    // 200D) and variation selectors (FE00 to FE0F), none of which may be parted from the character
    // before them.
    return (c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
           (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x200B && c <= 0x200D) ||
           (c >= 0xFE00 && c <= 0xFE0F);
}
bool isIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0x20000 && c <= 0x2FFFF);
}
// Gives the four-letter script tag used for shaping. Kana must be tested before the ideographs,
// because 3040 to 30FF lies inside the range isIdeographic accepts.
const char* scriptOf(char32_t c) {
    if (isThai(c)) return "Thai";
    if (c >= 0xAC00 && c <= 0xD7AF) return "Hang";
    if (c >= 0x3040 && c <= 0x30FF) return "Kana";
    if (isIdeographic(c)) return "Hani";
    if (c >= 0x0400 && c <= 0x04FF) return "Cyrl";
    return "Latn";
}

// One decoded character and its face. The face is a pointer to a shared_ptr held by LayoutText or
// by the font library, so glyphs must not outlive the layout call, and runs are found by comparing
// these addresses.
struct Glyph {
    char32_t cp;
    const std::shared_ptr<const FontFace>* face;  // chosen face
};

// The face of a bold run: the face's own bold face when it names one.
std::shared_ptr<const FontFace> boldFaceOf(const std::shared_ptr<const FontFace>& face) {
    if (!face || face->bold.empty()) return nullptr;
    return FontLibrary::Get().Find(face->bold);
}

// Measures text for one style and size. It holds the style by reference, so the style must outlive
// it.
struct Measurer {
    const TextStyle& style;
    int size;
    // The text's own font is a bold face: runs in fallback fonts take their bold faces too,
    // so a bold caption stays bold in every script.
    bool primaryBold = false;
    // Width of a piece of text in one face (measured once per face, size, style and script).
    float Width(const std::shared_ptr<const FontFace>& face, const std::string& s,
                const char* script) {
        if (s.empty()) return 0;
        auto [f, synth] = faceFor(face);
        // The key uses the face that is really drawn, after the bold choice, so regular and bold
        // widths of the same text stay apart.
        FontMeasureKey key{f.get(), size, fontStyle(synth)};
        TextMeasures& kept = TextMeasures::Get();
        if (const float* w = kept.FindWidth(key, script, s)) return *w;
        TTF_Font* ttf = UseFont(f, size, key.style, script);
        // A font that does not open gives 0 without being cached, so the next call tries again. A
        // failed measurement, in contrast, is kept as 0.
        if (!ttf) return 0;
        int w = 0, h = 0;
        float width = TTF_SizeUTF8(ttf, s.c_str(), &w, &h) == 0 ? static_cast<float>(w) : 0;
        kept.KeepWidth(key, script, s, width);
        return width;
    }
    std::pair<std::shared_ptr<const FontFace>, bool> faceFor(
        const std::shared_ptr<const FontFace>& face) {
        if (!style.bold && !primaryBold) return {face, false};
        if (face && face->isBold) return {face, false};
        if (auto b = boldFaceOf(face)) return {b, false};
        // No bold face exists here. Bold is synthesised only when the style asks for it; if merely
        // the text's own font is bold, the fallback stays regular.
        return {face, style.bold};
    }
    int fontStyle(bool synthBold) const {
        return (synthBold ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0);
    }
};

// Splits glyphs [from, to) into runs of one face and measures them.
void emitRuns(const std::vector<Glyph>& g, size_t from, size_t to, int line, Measurer& m,
              std::vector<TextRun>& runs, float& width, float lineAscent) {
    // Pen position within the line: each run starts where the one before it ended. An empty range
    // emits no runs and gives width 0.
    float x = 0;
    size_t i = from;
    while (i < to) {
        size_t j = i + 1;
        while (j < to && g[j].face == g[i].face) ++j;
        TextRun r;
        const char* script = "Latn";
        for (size_t k = i; k < j; ++k) {
            appendUtf8(r.text, g[k].cp);
            // The last character that is neither ASCII nor a space decides the script of the whole
            // run, so digits among Thai letters are shaped as Thai.
            if (!isSpace(g[k].cp) && g[k].cp > 0x7F) script = scriptOf(g[k].cp);
        }
        auto [face, synth] = m.faceFor(*g[i].face);
        r.face = face;
        r.syntheticBold = synth;
        r.line = line;
        r.x = x;
        r.width = m.Width(*g[i].face, r.text, script);
        if (FontOpens(face, m.size)) {
            FontMetrics fm = FaceMetrics(face, m.size, m.fontStyle(synth));
            r.height = fm.height;
            // Puts all faces on one baseline: with a line ascent of 40, a run whose face has
            // ascent 32 starts 8 below the line's top.
            r.yOffset = lineAscent - fm.ascent;
        }
        x += r.width;
        runs.push_back(std::move(r));
        i = j;
    }
    width = x;
}

}  // namespace

// Probes at a fixed size of 16, since only the presence of the glyph matters. An empty font means
// the library's default face.
bool FontHasGlyph(const Font& font, char32_t ch, bool withFallbacks) {
    auto face = font ? FontLibrary::Get().Find(font.name()) : FontLibrary::Get().DefaultFace();
    if (face && FaceProvides(face, ch, 16)) return true;
    if (!withFallbacks) return false;
    for (auto& fb : FontLibrary::Get().Fallbacks())
        if (FaceProvides(fb, ch, 16)) return true;
    return false;
}

TextLayout LayoutText(const std::string& text, const TextStyle& style, float maxWidth) {
    TextLayout out;
    out.fontSize = std::max(1, style.size);
    auto primary =
        style.font ? FontLibrary::Get().Find(style.font.name()) : FontLibrary::Get().DefaultFace();
    // On failure the caller gets ok false, with no runs and no lines.
    if (!FontOpens(primary, out.fontSize)) return out;
    out.ok = true;
    const auto& fallbacks = FontLibrary::Get().Fallbacks();
    // Being static, this list can stand in for the library's list by reference. A temporary copy
    // would leave the face pointers in the glyphs dangling.
    static const std::vector<std::shared_ptr<const FontFace>> noFallbacks;
    Measurer m{style, out.fontSize};
    Measurer measure{style, out.fontSize};
    m.primaryBold = measure.primaryBold = primary && primary->isBold;
    FontMetrics primaryMetrics = FaceMetrics(measure.faceFor(primary).first, out.fontSize, 0);
    float ascent = primaryMetrics.ascent;
    out.lineHeight = primaryMetrics.lineSkip;
    // With lineSpacing 20 at size 36 the gap is 7.2. A negative spacing pulls the lines together.
    float gap = style.lineSpacing / 100.f * static_cast<float>(out.fontSize);
    bool wrap = style.wrap && maxWidth > 0;

    // Choose a face for every character.
    std::vector<Glyph> glyphs;
    for (char32_t cp : decodeUtf8(text)) {
        // Dropping carriage returns makes CRLF count as one line break.
        if (cp == '\r') continue;
        const std::shared_ptr<const FontFace>* face = &primary;
        // A space or mark at the start of the text or right after a newline has nothing to inherit
        // from, so it goes through the normal face lookup.
        bool inherit =
            (isSpace(cp) || isCombining(cp)) && !glyphs.empty() && glyphs.back().cp != '\n';
        if (cp == '\n') {
        } else if (inherit) {
            face = glyphs.back().face;
        } else if (!FaceProvides(primary, cp, out.fontSize)) {
            bool found = false;
            for (auto& fb : style.fallbacks ? fallbacks : noFallbacks)
                if (FaceProvides(fb, cp, out.fontSize)) {
                    face = &fb;
                    found = true;
                    break;
                }
            // A character no face provides keeps the primary face and is listed once, however
            // often it occurs.
            if (!found &&
                std::find(out.missing.begin(), out.missing.end(), cp) == out.missing.end())
                out.missing.push_back(cp);
        }
        glyphs.push_back({cp, face});
    }

    // Width of glyphs [a, b) measured run by run.
    auto widthOf = [&](size_t a, size_t b) {
        // Splits runs and picks scripts as emitRuns does, so the width tested for wrapping equals
        // the width emitted for the same range.
        float w = 0;
        size_t i = a;
        while (i < b) {
            size_t j = i + 1;
            while (j < b && glyphs[j].face == glyphs[i].face) ++j;
            std::string s;
            const char* script = "Latn";
            for (size_t k = i; k < j; ++k) {
                appendUtf8(s, glyphs[k].cp);
                if (!isSpace(glyphs[k].cp) && glyphs[k].cp > 0x7F) script = scriptOf(glyphs[k].cp);
            }
            w += m.Width(*glyphs[i].face, s, script);
            i = j;
        }
        return w;
    };

    int line = 0;
    float widest = 0;
    auto finishLine = [&](size_t a, size_t b) {
        while (b > a && isSpace(glyphs[b - 1].cp)) --b;  // trailing spaces do not count
        TextLine tl;
        // Every line has the same pitch, whatever faces it uses: at line height 40 and gap 5, line
        // index 2 starts at 90.
        tl.y = static_cast<float>(line) * (out.lineHeight + gap);
        emitRuns(glyphs, a, b, line, m, out.runs, tl.width, ascent);
        widest = std::max(widest, tl.width);
        out.lines.push_back(tl);
        ++line;
    };

    size_t p = 0;
    // The bound includes glyphs.size(), so empty text still yields one line and a trailing newline
    // yields a last empty one. surelyTallerThan counts lines on the same basis.
    while (p <= glyphs.size()) {
        size_t end = p;
        while (end < glyphs.size() && glyphs[end].cp != '\n') ++end;
        // Paragraph [p, end): cut into segments, each a break opportunity at its end.
        std::vector<std::pair<size_t, size_t>> segs;
        size_t s = p;
        while (s < end) {
            // A segment is one ideograph or one word, plus the spaces and marks after it: "ab 中文"
            // gives "ab ", "中" and "文". Hangul and Thai are not ideographic here, so they break
            // only at spaces.
            size_t e = s;
            if (isIdeographic(glyphs[e].cp)) {
                ++e;
            } else {
                while (e < end && !isSpace(glyphs[e].cp) && !isIdeographic(glyphs[e].cp)) ++e;
            }
            while (e < end && (isSpace(glyphs[e].cp) || isCombining(glyphs[e].cp))) ++e;
            if (e == s) ++e;
            segs.push_back({s, e});
            s = e;
        }
        size_t lineStart = p;
        float lineW = 0;
        for (size_t si = 0; si < segs.size(); ++si) {
            auto [a, b] = segs[si];
            if (!wrap) continue;
            // Trailing spaces are left out of the fit test, so a word that just fits is not pushed
            // down by the space after it.
            size_t bt = b;
            while (bt > a && isSpace(glyphs[bt - 1].cp)) --bt;
            float w = widthOf(a, bt);
            // The check on lineStart prevents an empty line before the first segment. With
            // maxWidth 100, a line at 65 and a word of 40 make 105, so the word moves down.
            if (a > lineStart && lineW + w > maxWidth) {
                finishLine(lineStart, a);
                lineStart = a;
                lineW = 0;
            }
            if (a == lineStart && w > maxWidth) {
                // A word wider than the line: break it between characters (keeping marks).
                size_t c = a;
                while (c < bt) {
                    size_t n = c + 1;
                    while (n < bt && isCombining(glyphs[n].cp)) ++n;
                    // Measures from the line's start each time instead of adding up characters. At
                    // 10 per character and maxWidth 25, "abcde" becomes "ab", "cd" and "e". A line
                    // keeps at least one character with its marks even when that alone is too
                    // wide, so the loop always advances.
                    if (c > lineStart && widthOf(lineStart, n) > maxWidth) {
                        finishLine(lineStart, c);
                        lineStart = c;
                    }
                    c = n;
                }
                // The rest of the broken word stays open, trailing spaces included, so the next
                // segment can continue on its line.
                lineW = widthOf(lineStart, b);
                continue;
            }
            lineW += widthOf(a, b);
        }
        finishLine(lineStart, end);
        if (end >= glyphs.size()) break;
        p = end + 1;
    }
    float n = static_cast<float>(out.lines.size());
    // There is one gap fewer than there are lines: three lines of 40 with gap 5 are 130 high.
    out.size = {widest, n * out.lineHeight + std::max(0.f, n - 1) * gap};
    return out;
}

bool LayoutFits(const TextLayout& l, Vector2 box, bool wrap) {
    (void)wrap;
    // Half a unit of tolerance absorbs rounding. Width is tested for wrapped text too, as a single
    // character can be wider than the box.
    return l.size.y <= box.y + 0.5f && l.size.x <= box.x + 0.5f;
}

namespace {

// Whether the text is sure to be taller than `height` at its style's size, known from the
// font's line skip alone: it has at least one line per paragraph. Automatic sizing then skips
// the layout at that size, which would measure (load and hint) every glyph at it.
bool surelyTallerThan(const std::string& text, const TextStyle& style, float height) {
    auto primary =
        style.font ? FontLibrary::Get().Find(style.font.name()) : FontLibrary::Get().DefaultFace();
    const int size = std::max(1, style.size);
    // Answering false leaves it to LayoutText to report the font failure.
    if (!FontOpens(primary, size)) return false;
    Measurer measure{style, size};
    measure.primaryBold = primary->isBold;
    const float lineHeight = FaceMetrics(measure.faceFor(primary).first, size, 0).lineSkip;
    const float gap = style.lineSpacing / 100.f * static_cast<float>(size);
    if (lineHeight + gap < 0) return false;  // more lines would not be taller
    const float n = 1 + static_cast<float>(std::count(text.begin(), text.end(), '\n'));
    // Wrapping can only add lines, so this is a lower bound. Three newlines at line height 40 and
    // gap 5 give 175, too tall for a box of 170. The tolerance must match LayoutFits, or sizes
    // that fit would be skipped.
    return n * lineHeight + std::max(0.f, n - 1) * gap > height + 0.5f;
}

}  // namespace

// Tries the largest size, then the smallest, then bisects between them. The bisection takes every
// size above a failing one to fail as well. The style is a copy because its size is overwritten
// for each attempt.
TextLayout LayoutTextToFit(const std::string& text, TextStyle style, Vector2 box, int minSize,
                           int maxSize) {
    minSize = std::max(1, minSize);
    maxSize = std::max(minSize, maxSize);
    float wrapWidth = style.wrap ? box.x : 0;
    style.size = maxSize;
    if (!surelyTallerThan(text, style, box.y)) {
        TextLayout best = LayoutText(text, style, wrapWidth);
        // A font that cannot be opened ends the search here, with ok false.
        if (!best.ok || LayoutFits(best, box, style.wrap)) return best;
    }
    int lo = minSize, hi = maxSize - 1;
    style.size = minSize;
    TextLayout fit = LayoutText(text, style, wrapWidth);
    if (!LayoutFits(fit, box, style.wrap)) return fit;
    while (lo < hi) {  // invariant: lo fits
        // Rounds up so that the range always shrinks: with lo 10 and hi 11, rounding down would
        // try 10 forever. From 10 to 40 with 40 failing, the first size tried is 25.
        int mid = (lo + hi + 1) / 2;
        style.size = mid;
        if (surelyTallerThan(text, style, box.y)) {
            hi = mid - 1;
            continue;
        }
        TextLayout l = LayoutText(text, style, wrapWidth);
        if (LayoutFits(l, box, style.wrap)) {
            lo = mid;
            fit = std::move(l);
        } else {
            hi = mid - 1;
        }
    }
    if (fit.fontSize != lo) {
        style.size = lo;
        fit = LayoutText(text, style, wrapWidth);
    }
    return fit;
}

// Returns null for an empty run, a font that does not open or a failed render. The run's face is
// already the bold one where there is one, so only synthetic bold is added here.
std::shared_ptr<Bitmap> RenderTextRun(const TextRun& run, const TextStyle& style, int fontSize,
                                      float scale, Color32 color) {
    if (run.text.empty()) return nullptr;
    // Rasterises at the target pixel size rather than scaling a bitmap: size 36 at scale 1.5
    // renders at 54.
    int px = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
    const char* script = "Latn";
    // Picks the script by the same rule as emitRuns, so the glyphs are shaped as they were
    // measured.
    for (char32_t cp : decodeUtf8(run.text))
        if (!isSpace(cp) && cp > 0x7F) script = scriptOf(cp);
    int ttfStyle = (run.syntheticBold ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0);
    TTF_Font* f = UseFont(run.face, px, ttfStyle, script);
    if (!f) return nullptr;
    SDL_Surface* s =
        TTF_RenderUTF8_Blended(f, run.text.c_str(), SDL_Color{color.r, color.g, color.b, 255});
    if (!s) return nullptr;
    return Bitmap::FromSurface(s);
}

}  // namespace pp
