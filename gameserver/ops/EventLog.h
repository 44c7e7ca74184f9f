#pragma once

#include <json/json.h>

#include <cstdio>
#include <initializer_list>
#include <mutex>
#include <string_view>
#include <utility>

namespace gameserver {

// Structured log: one JSON object a line, {"time", "level", "event", ...fields}. Callers pass
// only the fields they mean to show; request fields are never copied in wholesale, so session
// ids, access tokens and push tokens cannot reach it by accident.
class EventLog {
public:
    using Field = std::pair<std::string_view, Json::Value>;

    explicit EventLog(std::FILE* out) : out_(out) {}
    void info(std::string_view event, std::initializer_list<Field> fields = {});
    void warning(std::string_view event, std::initializer_list<Field> fields = {});
    void error(std::string_view event, std::initializer_list<Field> fields = {});

private:
    void write(std::string_view level, std::string_view event, std::initializer_list<Field> fields);

    std::FILE* out_;
    std::mutex mutex_;
};

}  // namespace gameserver
