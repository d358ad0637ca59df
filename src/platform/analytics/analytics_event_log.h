// The local stand-in for an analytics SDK's delivery: every event becomes one JSON line,
//   {"event":"level_start","params":{"diff_level":"normal",...},"time":"2026-12-23T13:40:00.123Z"}
// with the parameters in the order they were added and the time in UTC, appended to a file in
// the "analytics" folder of the player's data folder. Writing happens on the background
// writer, never on the main thread.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace pp {

using EventParams = nlohmann::ordered_json;

// The present UTC time as "yyyy-MM-ddTHH:mm:ss.fffZ".
std::string UtcTimestamp();
// One event as the line written to the file (with its newline).
std::string AnalyticsEventLine(const std::string& name, const EventParams& params);
// The full path of an event file named `fileName` in the player's data folder.
std::string AnalyticsEventFile(const std::string& fileName);

}  // namespace pp
