// The engine's console. Lines go to standard output (errors to standard error) and into a
// bounded in-memory history that tests, tools and the playtest dump read back.
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace pp {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    static void Info(std::string text);
    static void Warning(std::string text);
    static void Error(std::string text);

    // The most recent lines, oldest first (at most `HistorySize`).
    static std::vector<LogLine> History();
    static std::vector<std::string> Last(size_t count);
    static bool Contains(const std::string& text);
    static void ClearHistory();
    // When false nothing is printed; the history is still kept (tests use this).
    static void SetEcho(bool echo);

    static constexpr size_t HistorySize = 2000;
};

std::string FormatLogLine(const LogLine& line);

}  // namespace pp
