/*
 * Sends each message through add, which prints it if echo is on and appends it to one shared
 * history. Last and Contains read that history back.
 */
#include "engine/log.h"

#include <cstdio>
#include <cstdlib>

namespace pp {
namespace {
// Built on first use, so logging also works while other static objects are being constructed.
std::deque<LogLine>& history() {
    static std::deque<LogLine> h;
    return h;
}
bool& echo() {
    // The environment is read once, on first use; any value of the variable turns echo off until
    // SetEcho changes it.
    static bool e = std::getenv("PP_LOG_QUIET") == nullptr;
    return e;
}
void add(LogLevel level, std::string text) {
    LogLine line{level, std::move(text)};
    if (echo()) {
        std::string s = FormatLogLine(line);
        std::fprintf(level == LogLevel::Info ? stdout : stderr, "%s\n", s.c_str());
    }
    auto& h = history();
    h.push_back(std::move(line));
    // One line in, at most one out, which keeps the bound.
    if (h.size() > Log::HistorySize) h.pop_front();
}
}  // namespace

std::string FormatLogLine(const LogLine& line) {
    switch (line.level) {
        case LogLevel::Error:
            return "ERROR: " + line.text;
        case LogLevel::Warning:
            return "WARNING: " + line.text;
        default:
            return line.text;
    }
}

void Log::Info(std::string text) {
    add(LogLevel::Info, std::move(text));
}
void Log::Warning(std::string text) {
    add(LogLevel::Warning, std::move(text));
}
void Log::Error(std::string text) {
    add(LogLevel::Error, std::move(text));
}

std::vector<LogLine> Log::History() {
    return {history().begin(), history().end()};
}

std::vector<std::string> Log::Last(size_t count) {
    auto& h = history();
    std::vector<std::string> out;
    // Avoids unsigned wrap-around: 5 lines and count 2 start at 3, count 9 starts at 0.
    size_t start = h.size() > count ? h.size() - count : 0;
    for (size_t i = start; i < h.size(); ++i) out.push_back(FormatLogLine(h[i]));
    return out;
}

bool Log::Contains(const std::string& text) {
    // Matches the raw text, without the level prefix.
    for (auto& l : history())
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

void Log::ClearHistory() {
    history().clear();
}
void Log::SetEcho(bool e) {
    echo() = e;
}

}  // namespace pp
