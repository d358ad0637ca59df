#include "game/db/db_value_text.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/json_text.h"
#include "game/db/db_error.h"

namespace pp {
namespace {

template <class T>
std::string numberText(T v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string_view trimmed(const std::string& t) {
    size_t b = 0, e = t.size();
    while (b < e && std::isspace(static_cast<unsigned char>(t[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(t[e - 1]))) --e;
    return std::string_view(t).substr(b, e - b);
}

[[noreturn]] void cannotRead(const std::string& t, const char* what) {
    throw DBError("cannot read '" + t + "' as " + what);
}

template <class T>
T parseNumber(const std::string& t, const char* what) {
    std::string_view s = trimmed(t);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    T v{};
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) cannotRead(t, what);
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v)) cannotRead(t, what);
    return v;
}

[[noreturn]] void wrongKind(const ordered_json& j, const char* expected) {
    throw DBError(std::string("expected ") + expected + ", got " + j.type_name());
}

template <class T>
T jsonInteger(const ordered_json& j) {
    if (auto n = JsonWholeNumber<T>(j)) return *n;
    wrongKind(j, j.is_number() ? "a whole number in range" : "a whole number");
}

float jsonFloat(const ordered_json& j) {
    if (!j.is_number()) wrongKind(j, "a number");
    auto f = JsonFloat(j);
    if (!f) wrongKind(j, "a number within float range");
    return *f;
}

double jsonNumber(const ordered_json& j) {
    if (!j.is_number()) wrongKind(j, "a number");
    return j.get<double>();
}

}  // namespace

std::optional<std::string> DBToText(bool v) {
    return std::string(v ? "True" : "False");
}
std::optional<std::string> DBToText(int v) {
    return numberText(v);
}
std::optional<std::string> DBToText(std::int64_t v) {
    return numberText(v);
}
std::optional<std::string> DBToText(float v) {
    return numberText(v);
}
std::optional<std::string> DBToText(double v) {
    return numberText(v);
}
std::optional<std::string> DBToText(const DBString& v) {
    return v;
}
std::optional<std::string> DBToText(const SafeInt& v) {
    return numberText(v.GetValue());
}
std::optional<std::string> DBToText(const SafeLong& v) {
    return numberText(v.GetValue());
}
std::optional<std::string> DBToText(const SafeFloat& v) {
    return numberText(v.GetValue());
}
std::optional<std::string> DBToText(DateTime v) {
    return numberText(v.ToSeconds());
}

void DBFromText(const std::string& t, bool& v) {
    std::string_view s = trimmed(t);
    auto eq = [&](const char* w) {
        size_t n = std::char_traits<char>::length(w);
        if (s.size() != n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(s[i])) != w[i]) return false;
        return true;
    };
    if (eq("true"))
        v = true;
    else if (eq("false"))
        v = false;
    else
        cannotRead(t, "True or False");
}
void DBFromText(const std::string& t, int& v) {
    v = parseNumber<int>(t, "a 32-bit whole number");
}
void DBFromText(const std::string& t, std::int64_t& v) {
    v = parseNumber<std::int64_t>(t, "a 64-bit whole number");
}
void DBFromText(const std::string& t, float& v) {
    v = parseNumber<float>(t, "a number");
}
void DBFromText(const std::string& t, double& v) {
    v = parseNumber<double>(t, "a number");
}
void DBFromText(const std::string& t, DBString& v) {
    v = t;
}
void DBFromText(const std::string& t, SafeInt& v) {
    v = SafeInt(parseNumber<int>(t, "a 32-bit whole number"));
}
void DBFromText(const std::string& t, SafeLong& v) {
    v = SafeLong(parseNumber<std::int64_t>(t, "a 64-bit whole number"));
}
void DBFromText(const std::string& t, SafeFloat& v) {
    v = SafeFloat(parseNumber<float>(t, "a number"));
}
void DBFromText(const std::string& t, DateTime& v) {
    double s = parseNumber<double>(t, "seconds of a date-time");
    if (!std::isfinite(s) || s < 0 || s > 4e11) cannotRead(t, "seconds of a date-time");
    v = DateTime::FromSeconds(s);
}

std::optional<ordered_json> DBToJson(bool v) {
    return ordered_json(v);
}
std::optional<ordered_json> DBToJson(int v) {
    return ordered_json(v);
}
std::optional<ordered_json> DBToJson(std::int64_t v) {
    return ordered_json(v);
}
// A float goes out as the double nearest to its shortest text, so 0.7f is written 0.7.
std::optional<ordered_json> DBToJson(float v) {
    double d = 0;
    std::string t = numberText(v);
    std::from_chars(t.data(), t.data() + t.size(), d);
    return ordered_json(d);
}
std::optional<ordered_json> DBToJson(double v) {
    return ordered_json(v);
}
std::optional<ordered_json> DBToJson(const DBString& v) {
    if (!v) return std::nullopt;
    return ordered_json(*v);
}
std::optional<ordered_json> DBToJson(const SafeInt& v) {
    return ordered_json(v.GetValue());
}
std::optional<ordered_json> DBToJson(const SafeLong& v) {
    return ordered_json(v.GetValue());
}
std::optional<ordered_json> DBToJson(const SafeFloat& v) {
    return DBToJson(v.GetValue());
}
std::optional<ordered_json> DBToJson(DateTime v) {
    return ordered_json(v.ToSeconds());
}

void DBFromJson(const ordered_json& j, bool& v) {
    if (!j.is_boolean()) wrongKind(j, "true or false");
    v = j.get<bool>();
}
void DBFromJson(const ordered_json& j, int& v) {
    v = jsonInteger<int>(j);
}
void DBFromJson(const ordered_json& j, std::int64_t& v) {
    v = jsonInteger<std::int64_t>(j);
}
void DBFromJson(const ordered_json& j, float& v) {
    v = jsonFloat(j);
}
void DBFromJson(const ordered_json& j, double& v) {
    v = jsonNumber(j);
}
void DBFromJson(const ordered_json& j, DBString& v) {
    if (!j.is_string()) wrongKind(j, "text");
    v = j.get<std::string>();
}
void DBFromJson(const ordered_json& j, SafeInt& v) {
    v = SafeInt(jsonInteger<int>(j));
}
void DBFromJson(const ordered_json& j, SafeLong& v) {
    v = SafeLong(jsonInteger<std::int64_t>(j));
}
void DBFromJson(const ordered_json& j, SafeFloat& v) {
    v = SafeFloat(jsonFloat(j));
}
void DBFromJson(const ordered_json& j, DateTime& v) {
    double s = jsonNumber(j);
    if (!std::isfinite(s) || s < 0 || s > 4e11) wrongKind(j, "seconds of a date-time");
    v = DateTime::FromSeconds(s);
}

}  // namespace pp
