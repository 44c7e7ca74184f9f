/*
 * Sends each line to the innermost live capture or, without one, to standard error. One mutex
 * guards both the choice and the write, so lines from different threads do not mix. Captures nest
 * by remembering their predecessor and must therefore end in reverse order of creation.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

LogCapture*& activeCapture() {
    static LogCapture* capture = nullptr;
    return capture;
}

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "log";
}

}  // namespace

void log(LogLevel level, std::string_view message) {
    std::lock_guard<std::mutex> lock(logMutex());
    if (LogCapture* capture = activeCapture()) {
        capture->text_.append(prefix(level)).append(": ").append(message).append("\n");
        return;
    }
    // A string_view need not end in a NUL, so the length is passed explicitly.
    std::fprintf(stderr, "%s: %.*s\n", prefix(level), static_cast<int>(message.size()),
                 message.data());
}

LogCapture::LogCapture() {
    std::lock_guard<std::mutex> lock(logMutex());
    previous_ = activeCapture();
    activeCapture() = this;
}

LogCapture::~LogCapture() {
    std::lock_guard<std::mutex> lock(logMutex());
    activeCapture() = previous_;
}

}  // namespace engine
