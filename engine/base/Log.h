#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// One line to standard error, prefixed with its level. Tests may capture the lines instead.
void log(LogLevel level, std::string_view message);
inline void logInfo(std::string_view message) {
    log(LogLevel::Info, message);
}
inline void logWarning(std::string_view message) {
    log(LogLevel::Warning, message);
}
inline void logError(std::string_view message) {
    log(LogLevel::Error, message);
}

// While a capture is alive, lines are kept in it rather than printed.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& text() const { return text_; }
    bool contains(std::string_view part) const { return text_.find(part) != std::string::npos; }

private:
    friend void log(LogLevel, std::string_view);
    std::string text_;
    LogCapture* previous_;
};

}  // namespace engine
