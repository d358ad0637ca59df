/*
 * Builds the pieces of a local event log, the timestamp, the JSON line and the file path, and
 * leaves the writing to its callers.
 */
#include "platform/analytics/analytics_event_log.h"

#include <ctime>

#include <fmt/format.h>

#include "platform/clock/clock.h"
#include "platform/platform.h"

namespace pp {

std::string UtcTimestamp() {
    std::int64_t now = Clock::UtcMillis();
    std::time_t t = static_cast<std::time_t>(Clock::FloorDiv(now, 1000));
    // The remainder matches the floored second, so it stays within 0 to 999 even before 1970: -1
    // ms gives second -1 and 999 ms.
    auto ms = now - Clock::FloorDiv(now, 1000) * 1000;
    std::tm tm{};
    gmtime_r(&t, &tm);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", tm.tm_year + 1900,
                       tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
}

std::string AnalyticsEventLine(const std::string& name, const EventParams& params) {
    EventParams line = EventParams::object();
    line["event"] = name;
    // Null parameters become {}, so "params" is an object for events without any.
    line["params"] = params.is_null() ? EventParams::object() : params;
    line["time"] = UtcTimestamp();
    return line.dump() + "\n";
}

std::string AnalyticsEventFile(const std::string& fileName) {
    return Platform::DataDir() + "/analytics/" + fileName;
}

}  // namespace pp
