/*
 * Writes each event as one line of compact JSON to the stream given at construction. The three
 * level methods differ only in the level they hand to write, which builds the whole line before it
 * takes the mutex, so threads wait for each other only during output.
 */
#include "gameserver/ops/EventLog.h"

#include <chrono>
#include <ctime>
#include <memory>
#include <sstream>

namespace gameserver {
namespace {

std::string utcNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
    std::tm parts{};
    // Fills a struct owned by this call, so threads can format times at once without sharing a
    // static buffer.
    gmtime_r(&seconds, &parts);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                  static_cast<int>(millis.count()));
    return text;
}

}  // namespace

void EventLog::info(std::string_view event, std::initializer_list<Field> fields) {
    write("info", event, fields);
}

void EventLog::warning(std::string_view event, std::initializer_list<Field> fields) {
    write("warning", event, fields);
}

void EventLog::error(std::string_view event, std::initializer_list<Field> fields) {
    write("error", event, fields);
}

void EventLog::write(std::string_view level, std::string_view event,
                     std::initializer_list<Field> fields) {
    Json::Value line(Json::objectValue);
    line["time"] = utcNow();
    line["level"] = std::string(level);
    line["event"] = std::string(event);
    for (const Field& field : fields) {
        // Assignment by key: a field named like an earlier one, even "time" or "level", replaces
        // its value.
        line[std::string(field.first)] = field.second;
    }
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    std::string text = Json::writeString(builder, line) + "\n";
    std::lock_guard lock(mutex_);
    std::fwrite(text.data(), 1, text.size(), out_);
    // Flushed under the lock, so the line has left the stdio buffer before the next one starts.
    std::fflush(out_);
}

}  // namespace gameserver
