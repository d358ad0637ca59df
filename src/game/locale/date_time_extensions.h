// Time spans as the interface shows them: "05:09", "01:00:00", "1 DAYS 01:01:01".
#pragma once

#include <chrono>
#include <string>

namespace pp {

struct DateTimeExtensions {
    // Whole days, hours, minutes and seconds of the span (fractions of a second dropped):
    // more than a day "{d} DAYS {hh}:{mm}:{ss}", more than an hour "{hh}:{mm}:{ss}", else
    // "{mm}:{ss}". A negative span is written as "-" and its length.
    static std::string TimeSpanToString(std::chrono::duration<double> timeSpan);
    static std::string TimeSpanToString(int timeSpanInSeconds);
};

}  // namespace pp
