// Fills the placeholders of a localised format text: "{0}" takes the first value, "{1}" the
// second, and so on; "{0:00}" writes an integer value with at least as many digits as there
// are zeros. "{{" and "}}" stand for single braces. Translated texts are content, so a
// placeholder without a value or a malformed one is left as written instead of failing.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace pp {

struct TextFormat {
    static std::string Fill(std::string_view format, const std::vector<std::string>& values);

    // Fill with values of any printable kind: TextFormat::Format(GetString("level_number"), 7).
    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        return Fill(format, {toText(args)...});
    }

  private:
    template <class T>
    static std::string toText(const T& v) {
        if constexpr (std::is_arithmetic_v<T>)
            return std::to_string(v);
        else
            return std::string(v);
    }
};

}  // namespace pp
