/*
 * Copies a format text in one pass from left to right, replacing numbered placeholders with values
 * and doubled braces with single ones. Whatever cannot be filled is copied through unchanged, and
 * inserted values are not scanned for further placeholders.
 */
#include "game/locale/text_format.h"

#include <cctype>

namespace pp {
namespace {
bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// The value as the placeholder's format asks: zero padding for "00"-style formats on integers.
std::string applySpec(const std::string& value, std::string_view padSpec) {
    // A spec other than zeros leaves the value as it is. The sign does not count as a digit: "-7"
    // with "000" gets two zeros and becomes "-007".
    if (padSpec.empty() || padSpec.find_first_not_of('0') != std::string_view::npos) return value;
    bool negative = !value.empty() && value[0] == '-';
    std::string_view digits = std::string_view(value).substr(negative ? 1 : 0);
    if (!allDigits(digits) || digits.size() >= padSpec.size()) return value;
    return (negative ? "-" : "") + std::string(padSpec.size() - digits.size(), '0') +
           std::string(digits);
}
}  // namespace

std::string TextFormat::Fill(std::string_view format, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Tested before placeholders, so "{{0}}" comes out as the literal "{0}".
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            size_t close = format.find('}', i);
            if (close != std::string_view::npos) {
                std::string_view inner = format.substr(i + 1, close - i - 1);
                std::string_view index = inner.substr(0, inner.find(':'));
                std::string_view padSpec =
                    index.size() < inner.size() ? inner.substr(index.size() + 1) : "";
                // At most five digits, so stoul cannot overflow on a long index from content.
                if (allDigits(index) && index.size() < 6) {
                    size_t n = std::stoul(std::string(index));
                    if (n < values.size()) {
                        out += applySpec(values[n], padSpec);
                        // Stops on the closing brace; the loop's own increment then steps past it.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += c;
    }
    return out;
}

}  // namespace pp
