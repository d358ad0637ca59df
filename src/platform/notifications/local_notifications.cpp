/*
 * Keeps the scheduled notifications in memory, each with an absolute UTC fire time, and mirrors
 * them in a JSON file in the data directory. Get loads the file on first use and again after a
 * world reset; Schedule, Cancel and CancelAll change the list and then queue a rewrite of the
 * whole file through BackgroundFileWriter. Loading waits for queued writes, checks each entry by
 * itself and leaves out those whose time has come.
 */
#include "platform/notifications/local_notifications.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/json_text.h"
#include "engine/log.h"
#include "engine/world.h"
#include "platform/clock/clock.h"
#include "platform/io/background_file_writer.h"
#include "platform/platform.h"

namespace pp {
namespace {

using ojson = nlohmann::ordered_json;

// Clamps before scaling so that the result fits two hex digits: 0.5 gives 127.5, rounded to 128
// and written as 80, while 1.7 gives 255, written as FF.
int channel(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

std::string colorText(Color c) {
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", channel(c.r), channel(c.g), channel(c.b),
                       channel(c.a));
}

std::optional<Color> parseColor(const std::string& s) {
    // One # and four pairs of digits, nine characters in all: #FF8800FF gives 255, 136, 0 and 255,
    // so about 1, 0.533, 0 and 1.
    if (s.size() != 9 || s[0] != '#') return std::nullopt;
    unsigned v[4];
    for (int i = 0; i < 4; ++i) {
        std::string part = s.substr(1 + i * 2, 2);
        // Both characters are checked first because stoul alone would read 5G as 5 and accept a
        // sign or a leading space.
        if (!std::isxdigit(static_cast<unsigned char>(part[0])) ||
            !std::isxdigit(static_cast<unsigned char>(part[1])))
            return std::nullopt;
        v[i] = static_cast<unsigned>(std::stoul(part, nullptr, 16));
    }
    return Color{v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
}

}  // namespace

LocalNotifications& LocalNotifications::Get() {
    static LocalNotifications service;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::AddResetHook([] {
            // Clearing the flag along with the list makes the next use read the file again; the
            // file itself is not touched.
            service._pending.clear();
            service._loaded = false;
        });
    }
    service.ensureLoaded();
    return service;
}

std::string LocalNotifications::File() {
    return Platform::DataDir() + "/" + FileName;
}

std::int64_t LocalNotifications::Now() {
    return Clock::UtcSeconds();
}

std::string LocalNotifications::FormatTime(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", tm.tm_year + 1900, tm.tm_mon + 1,
                       tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

std::optional<std::int64_t> LocalNotifications::ParseTime(const std::string& text) {
    std::tm tm{};
    char z = 0;
    int consumed = 0;
    // Seven conversions must succeed, as %n stores the number of characters read without counting
    // as one; comparing it with the length rejects text after the Z.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &tm.tm_year, &tm.tm_mon,
                    &tm.tm_mday, &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &z, &consumed) != 7 ||
        z != 'Z' || consumed != static_cast<int>(text.size()))
        return std::nullopt;
    // Checked while the month still counts from 1. A second of 60 passes, and timegm carries it
    // into the next minute.
    if (tm.tm_mon < 1 || tm.tm_mon > 12 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 ||
        tm.tm_min > 59 || tm.tm_sec > 60)
        return std::nullopt;
    // A tm counts years from 1900 and months from 0, so 2026-12 becomes 126 and 11.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // timegm reads the fields as UTC, where mktime would apply the local time zone.
    return static_cast<std::int64_t>(timegm(&tm));
}

void LocalNotifications::Schedule(int id, std::chrono::seconds delay, const std::string& title,
                                  const std::string& message, Color color,
                                  const std::string& smallIcon) {
    PendingNotification n{id, Now() + delay.count(), title, message, color, smallIcon};
    auto it = std::find_if(_pending.begin(), _pending.end(),
                           [id](const PendingNotification& p) { return p.id == id; });
    // Scheduling an id again replaces its earlier entry, and the new one goes to the end of the
    // list.
    if (it != _pending.end()) _pending.erase(it);
    _pending.push_back(std::move(n));
    save();
}

void LocalNotifications::Cancel(int id) {
    auto it = std::remove_if(_pending.begin(), _pending.end(),
                             [id](const PendingNotification& p) { return p.id == id; });
    // remove_if returns the end when no entry has the id, and then the file is not rewritten.
    if (it == _pending.end()) return;
    _pending.erase(it, _pending.end());
    save();
}

void LocalNotifications::CancelAll() {
    _pending.clear();
    save();
}

const std::vector<PendingNotification>& LocalNotifications::Pending() {
    // A world reset may have emptied the list since the caller got the service.
    ensureLoaded();
    return _pending;
}

// The returned pointer leads into the list, so it holds only until the list next changes; an
// unknown id gives null.
const PendingNotification* LocalNotifications::Find(int id) {
    ensureLoaded();
    for (auto& p : _pending)
        if (p.id == id) return &p;
    return nullptr;
}

void LocalNotifications::ensureLoaded() {
    if (_loaded) return;
    // Set before loading, so a missing or unreadable file is not read again on each call until a
    // world reset.
    _loaded = true;
    load();
}

void LocalNotifications::save() {
    ojson list = ojson::array();
    for (auto& p : _pending) {
        ojson n = ojson::object();
        n["id"] = p.id;
        n["fireTime"] = FormatTime(p.fireTime);
        n["title"] = p.title;
        n["message"] = p.message;
        n["color"] = colorText(p.color);
        n["smallIcon"] = p.smallIcon;
        list.push_back(std::move(n));
    }
    ojson doc = ojson::object();
    doc["notifications"] = std::move(list);
    BackgroundFileWriter::Get().Replace(File(), doc.dump(2) + "\n");
}

void LocalNotifications::load() {
    _pending.clear();
    // A write still queued from before is the newest state of the file.
    BackgroundFileWriter::Get().WaitIdle();
    const std::string file = File();
    std::ifstream in(file, std::ios::binary);
    if (!in) return;  // nothing scheduled yet
    std::stringstream text;
    text << in.rdbuf();
    ojson doc;
    try {
        doc = ParseOrderedJsonText(text.str(), file);
    } catch (const JsonTextError& e) {
        Log::Error(file + ": expected an object with a \"notifications\" list (" + e.what() +
                   "); no notification is pending");
        return;
    }
    if (!doc.is_object() || !doc.contains("notifications") || !doc["notifications"].is_array()) {
        Log::Error(file +
                   ": expected an object with a \"notifications\" list; no notification "
                   "is pending");
        return;
    }
    std::int64_t now = Now();
    bool dropped = false;  // shown while the game was not running; the file is brought up to date
    const auto& list = doc["notifications"];
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        std::string where = file + ": notifications[" + std::to_string(i) + "]";
        auto fail = [&](const char* field, const char* problem) {
            Log::Error(where + "." + field + ": " + problem + "; the entry is skipped");
        };
        if (!e.is_object()) {
            Log::Error(where + ": expected an object; the entry is skipped");
            continue;
        }
        PendingNotification n;
        std::optional<int> id = e.contains("id") ? JsonWholeNumber<int>(e["id"]) : std::nullopt;
        if (!id) {
            fail("id", "expected a whole number");
            continue;
        }
        n.id = *id;
        // Stays empty for a missing, non-text or malformed time alike, so the one check below
        // reports all three.
        std::optional<std::int64_t> when;
        if (e.contains("fireTime") && e["fireTime"].is_string())
            when = ParseTime(e["fireTime"].get<std::string>());
        if (!when) {
            fail("fireTime", "expected a UTC time such as 2026-12-24T13:40:00Z");
            continue;
        }
        n.fireTime = *when;
        if (!e.contains("title") || !e["title"].is_string()) {
            fail("title", "expected text");
            continue;
        }
        n.title = e["title"].get<std::string>();
        if (!e.contains("message") || !e["message"].is_string()) {
            fail("message", "expected text");
            continue;
        }
        n.message = e["message"].get<std::string>();
        std::optional<Color> color;
        if (e.contains("color") && e["color"].is_string())
            color = parseColor(e["color"].get<std::string>());
        if (!color) {
            fail("color", "expected a colour such as #FF8800FF");
            continue;
        }
        n.color = *color;
        // Optional: without a text value here the entry is kept and the icon stays at its default.
        if (e.contains("smallIcon") && e["smallIcon"].is_string())
            n.smallIcon = e["smallIcon"].get<std::string>();
        // An entry due exactly now counts as past. It only sets the flag, so the file is rewritten
        // once after the loop however many are dropped.
        if (n.fireTime <= now) {
            dropped = true;
            continue;
        }
        _pending.push_back(std::move(n));
    }
    if (dropped) save();
}

}  // namespace pp
