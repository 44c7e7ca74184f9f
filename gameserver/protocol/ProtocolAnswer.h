#pragma once

#include <json/json.h>

#include <string>
#include <string_view>

namespace gameserver {

// The envelope every answer carries: {"RESULT": {"STATUS": 1 or 0, "MSG": text}} beside the
// request's own members, and the HTTP status it goes out with.
struct ProtocolAnswer {
    int httpStatus = 200;
    Json::Value body;

    static ProtocolAnswer success();
    // STATUS 0 with a message that tells the player's client (and its developer) what went wrong.
    static ProtocolAnswer failure(int httpStatus, std::string_view message);
    // The storage could not do what was asked; nothing changed.
    static ProtocolAnswer unavailable();
    bool succeeded() const;
    // Compact JSON, UTF-8 written as it is.
    std::string text() const;
};

}  // namespace gameserver
