#pragma once

#include <json/value.h>

// A record that writes itself into a JSON value and reads itself back from one.
class IJsonSerializable {
public:
    virtual ~IJsonSerializable() = default;
    virtual void serialize(Json::Value& root) const = 0;
    // Any value may come in (a damaged file): members that are missing or of another type read
    // as the record's defaults.
    virtual void deserialize(const Json::Value& root) = 0;
};
