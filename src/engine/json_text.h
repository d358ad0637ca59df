// Reading JSON text that comes from outside the program (content files, playtest scripts,
// profile documents). Every kind of bad input becomes one JsonTextError whose message names
// the file and the place (line and column): malformed text, numbers beyond the range of a
// double (such as 1e400), and nesting of arrays and objects deeper than a limit. The limit
// keeps every reader that walks the document recursively (prefab children, nested values)
// far from the end of its stack; the parse itself does not recurse.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace pp {

class JsonTextError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

constexpr int MaxJsonDepth = 256;

nlohmann::json ParseJsonText(const std::string& text, const std::string& file,
                             int maxDepth = MaxJsonDepth);
nlohmann::ordered_json ParseOrderedJsonText(const std::string& text, const std::string& file,
                                            int maxDepth = MaxJsonDepth);

// A JSON number as T when it is a whole number within T's range (a float such as 3.0 counts);
// nullopt for anything else, so that 1e300 or 5000000000 never reach an int truncated.
template <class T, class J>
std::optional<T> JsonWholeNumber(const J& j) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    using L = std::numeric_limits<T>;
    if (j.is_number_unsigned()) {
        auto u = j.template get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(L::max())) return std::nullopt;
        return static_cast<T>(u);
    }
    if (j.is_number_integer()) {
        auto v = j.template get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (v < 0 || static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(L::max()))
                return std::nullopt;
        } else {
            if (v < static_cast<std::int64_t>(L::min()) || v > static_cast<std::int64_t>(L::max()))
                return std::nullopt;
        }
        return static_cast<T>(v);
    }
    if (j.is_number_float()) {
        double d = j.template get<double>();
        // 2^63 as a double: every whole double below it fits an int64.
        if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0) || d != std::trunc(d))
            return std::nullopt;
        auto v = static_cast<std::int64_t>(d);
        if constexpr (std::is_unsigned_v<T>) {
            if (v < 0 || static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(L::max()))
                return std::nullopt;
        } else {
            if (v < static_cast<std::int64_t>(L::min()) || v > static_cast<std::int64_t>(L::max()))
                return std::nullopt;
        }
        return static_cast<T>(v);
    }
    return std::nullopt;
}

// A JSON number as a float when it is within float's range; nullopt otherwise.
template <class J>
std::optional<float> JsonFloat(const J& j) {
    if (!j.is_number()) return std::nullopt;
    double d = j.template get<double>();
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())))
        return std::nullopt;
    return static_cast<float>(d);
}

// "line L, column C" of a byte offset in `text` (both from 1).
std::string JsonTextPlace(const std::string& text, std::size_t offset);

}  // namespace pp
