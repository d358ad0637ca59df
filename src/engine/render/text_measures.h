// What the font renderer measured, kept by face, size and style, so that a text laid out again
// at a size met before costs no font work. SDL_ttf keeps one glyph cache per open font and
// throws it away whenever the font is resized; automatic sizing tries several sizes, and the
// texts of a screen use several more, so without this every size change loaded and hinted
// every glyph again. A measure is a pure function of what its key names (the font files do not
// change while the game runs), so a kept one is exactly what measuring again would give.
// Main thread only, as the fonts are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pp {

struct FontFace;

struct FontMeasureKey {
    const FontFace* face = nullptr;
    int size = 0;
    int style = 0;  // SDL_ttf style bits (synthetic bold, italic)
};

// A face's vertical metrics at one size and style.
struct FontMetrics {
    float ascent = 0;
    float height = 0;
    float lineSkip = 0;
};

class TextMeasures {
  public:
    // At most this many widths are kept; past it they are forgotten all at once (the texts in
    // use are measured again on their next layout).
    static constexpr size_t kMaxWidths = 8192;

    static TextMeasures& Get();

    // The kept width of a piece of text shaped as `script`, or nullptr.
    const float* FindWidth(const FontMeasureKey& font, std::string_view script,
                           std::string_view text);
    void KeepWidth(const FontMeasureKey& font, std::string_view script, std::string_view text,
                   float width);
    const FontMetrics* FindMetrics(const FontMeasureKey& font);
    void KeepMetrics(const FontMeasureKey& font, const FontMetrics& metrics);

    // Forgets everything (for comparisons with fresh measures).
    void Clear();

  private:
    std::string& keyOf(const FontMeasureKey& font, std::string_view script, std::string_view text);

    std::string _key;  // reused for lookups
    std::unordered_map<std::string, float> _widths;
    std::unordered_map<std::string, FontMetrics> _metrics;
};

}  // namespace pp
