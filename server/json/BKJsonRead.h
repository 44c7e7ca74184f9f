#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>
#include <string_view>

// Reading JSON that comes from outside (server answers, the saved login data) without ever
// throwing: a missing member, a member of another type or a number out of range reads as the
// fallback, the way the server's documented shapes would read a missing member.
class BKJsonRead {
public:
    // Parses text; false (and root null) when it is not JSON or nests too deep.
    static bool parse(std::string_view text, Json::Value& root);

    // The member of an object, or the null value when value is no object or lacks it.
    static const Json::Value& member(const Json::Value& object, const char* name);

    static unsigned asUnsigned(const Json::Value& value, unsigned fallback = 0);
    static std::uint64_t asUnsigned64(const Json::Value& value, std::uint64_t fallback = 0);
    static float asFloat(const Json::Value& value, float fallback = 0.0f);
    // Booleans as they are, numbers as non-zero.
    static bool asBool(const Json::Value& value, bool fallback = false);
    static std::string asText(const Json::Value& value, const std::string& fallback = "");
};
