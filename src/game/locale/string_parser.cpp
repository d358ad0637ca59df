/*
 * Converts between integer lists and comma-separated decimal text, dropping unusable pieces when
 * reading so that the remaining numbers survive.
 */
#include "game/locale/string_parser.h"

#include <cctype>
#include <charconv>

#include "engine/log.h"

namespace pp {

std::string StringParser::IntListToString(const std::vector<int>& intList) {
    std::string out;
    for (size_t i = 0; i < intList.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(intList[i]);
    }
    return out;
}

std::vector<int> StringParser::StringToIntList(std::string_view line) {
    std::vector<int> out;
    size_t start = 0;
    // The bound includes the size itself, so a trailing comma yields one last empty piece; the
    // final piece sets start to size + 1, which ends the loop.
    while (start <= line.size()) {
        size_t end = line.find(',', start);
        if (end == std::string_view::npos) end = line.size();
        std::string piece;
        for (char c : line.substr(start, end - start))
            if (!std::isspace(static_cast<unsigned char>(c))) piece += c;
        start = end + 1;
        if (piece.empty()) continue;

        const char* first = piece.data();
        const char* last = piece.data() + piece.size();
        if (*first == '+') ++first;  // from_chars takes "-" but not "+"
        int value = 0;
        auto [ptr, ec] = std::from_chars(first, last, value);
        // Out-of-range numbers set ec, "12a" stops before last, a lone "+" leaves nothing to read,
        // and "+-5" is caught by the final test.
        if (ec != std::errc() || ptr != last || first == last ||
            (first != piece.data() && *first == '-')) {
            Log::Warning("Number list \"" + std::string(line) + "\": \"" + piece +
                         "\" is not a whole number; skipped");
            continue;
        }
        out.push_back(value);
    }
    return out;
}

}  // namespace pp
