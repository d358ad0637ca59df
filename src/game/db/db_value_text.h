// How record fields are written as text in the player database and as JSON in the profile
// document, and read back. Numbers use "." and the shortest text that reads back to the same
// value; booleans are "True"/"False" (read case-insensitively); date-times are seconds since
// 0001-01-01 00:00:00; a string field may be null (not written). A text or JSON value that
// cannot be read for the field's type raises DBError saying what was expected.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/boot/safe_value.h"
#include "game/db/date_time.h"

namespace pp {

using ordered_json = nlohmann::ordered_json;
using DBString = std::optional<std::string>;

std::optional<std::string> DBToText(bool v);
std::optional<std::string> DBToText(int v);
std::optional<std::string> DBToText(std::int64_t v);
std::optional<std::string> DBToText(float v);
std::optional<std::string> DBToText(double v);
std::optional<std::string> DBToText(const DBString& v);
std::optional<std::string> DBToText(const SafeInt& v);
std::optional<std::string> DBToText(const SafeLong& v);
std::optional<std::string> DBToText(const SafeFloat& v);
std::optional<std::string> DBToText(DateTime v);

void DBFromText(const std::string& t, bool& v);
void DBFromText(const std::string& t, int& v);
void DBFromText(const std::string& t, std::int64_t& v);
void DBFromText(const std::string& t, float& v);
void DBFromText(const std::string& t, double& v);
void DBFromText(const std::string& t, DBString& v);
void DBFromText(const std::string& t, SafeInt& v);
void DBFromText(const std::string& t, SafeLong& v);
void DBFromText(const std::string& t, SafeFloat& v);
void DBFromText(const std::string& t, DateTime& v);

// JSON of the profile document; nullopt leaves the member out.
std::optional<ordered_json> DBToJson(bool v);
std::optional<ordered_json> DBToJson(int v);
std::optional<ordered_json> DBToJson(std::int64_t v);
std::optional<ordered_json> DBToJson(float v);
std::optional<ordered_json> DBToJson(double v);
std::optional<ordered_json> DBToJson(const DBString& v);
std::optional<ordered_json> DBToJson(const SafeInt& v);
std::optional<ordered_json> DBToJson(const SafeLong& v);
std::optional<ordered_json> DBToJson(const SafeFloat& v);
std::optional<ordered_json> DBToJson(DateTime v);

// Reads a profile member. Booleans must be JSON booleans, strings JSON strings, numbers JSON
// numbers (integers for integer fields).
void DBFromJson(const ordered_json& j, bool& v);
void DBFromJson(const ordered_json& j, int& v);
void DBFromJson(const ordered_json& j, std::int64_t& v);
void DBFromJson(const ordered_json& j, float& v);
void DBFromJson(const ordered_json& j, double& v);
void DBFromJson(const ordered_json& j, DBString& v);
void DBFromJson(const ordered_json& j, SafeInt& v);
void DBFromJson(const ordered_json& j, SafeLong& v);
void DBFromJson(const ordered_json& j, SafeFloat& v);
void DBFromJson(const ordered_json& j, DateTime& v);

}  // namespace pp
