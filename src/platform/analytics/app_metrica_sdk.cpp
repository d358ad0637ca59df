/*
 * Formats each event when it is reported, so its timestamp is that of the report and not of the
 * later send, then passes the buffered lines to the background writer as a single append.
 */
#include "platform/analytics/app_metrica_sdk.h"

#include "engine/world.h"
#include "platform/io/background_file_writer.h"

namespace pp {

AppMetricaSdk& AppMetricaSdk::Get() {
    static AppMetricaSdk sdk;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::AddResetHook([] {
            sdk.SendEventsBuffer();
            sdk._userProfileId.clear();
        });
    }
    return sdk;
}

void AppMetricaSdk::ReportEvent(const std::string& name, const EventParams& params) {
    _buffer.push_back(AnalyticsEventLine(name, params));
    // The check follows the push, so the 32nd event goes out with the 31 before it.
    if (_buffer.size() >= MaxBufferedEvents) SendEventsBuffer();
}

void AppMetricaSdk::SendEventsBuffer() {
    if (_buffer.empty()) return;
    std::string text;
    for (auto& line : _buffer) text += line;
    _buffer.clear();
    BackgroundFileWriter::Get().Append(EventFile(), std::move(text));
}

std::string AppMetricaSdk::EventFile() {
    return AnalyticsEventFile(EventFileName);
}

}  // namespace pp
