#include "engine/render/text_measures.h"

#include <cstring>

namespace pp {

TextMeasures& TextMeasures::Get() {
    static TextMeasures measures;
    return measures;
}

// The key's bytes: the face's address, size and style, then the script's name and the text
// (the script's name holds no NUL, so the two cannot run into each other).
std::string& TextMeasures::keyOf(const FontMeasureKey& font, std::string_view script,
                                 std::string_view text) {
    char head[sizeof font.face + 2 * sizeof(int)];
    std::memcpy(head, &font.face, sizeof font.face);
    std::memcpy(head + sizeof font.face, &font.size, sizeof(int));
    std::memcpy(head + sizeof font.face + sizeof(int), &font.style, sizeof(int));
    _key.assign(head, sizeof head);
    _key.append(script);
    _key.push_back('\0');
    _key.append(text);
    return _key;
}

const float* TextMeasures::FindWidth(const FontMeasureKey& font, std::string_view script,
                                     std::string_view text) {
    auto it = _widths.find(keyOf(font, script, text));
    return it == _widths.end() ? nullptr : &it->second;
}

void TextMeasures::KeepWidth(const FontMeasureKey& font, std::string_view script,
                             std::string_view text, float width) {
    if (_widths.size() >= kMaxWidths) _widths.clear();
    _widths[keyOf(font, script, text)] = width;
}

const FontMetrics* TextMeasures::FindMetrics(const FontMeasureKey& font) {
    auto it = _metrics.find(keyOf(font, {}, {}));
    return it == _metrics.end() ? nullptr : &it->second;
}

void TextMeasures::KeepMetrics(const FontMeasureKey& font, const FontMetrics& metrics) {
    _metrics[keyOf(font, {}, {})] = metrics;
}

void TextMeasures::Clear() {
    _widths.clear();
    _metrics.clear();
}

}  // namespace pp
