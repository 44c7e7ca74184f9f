#pragma once

#include <json/value.h>

#include <cstdint>
#include <string>
#include <vector>

#include "server/json/IJsonSerializable.h"

// Helpers between records, JSON values and JSON text.
class CJsonSerializer {
public:
    // The object the record writes itself into; the null value for a null record.
    static Json::Value serialize(const IJsonSerializable* object);
    // False for a null record, an empty text or one that does not parse; otherwise the record
    // reads itself from the parsed root.
    static bool deserialize(IJsonSerializable* object, const std::string& text);
    // The parsed value; null when the text does not parse.
    static Json::Value string2JsonObject(const std::string& text);
    // A JSON array of the numbers, "[]" for none.
    static Json::Value serialize(const std::vector<std::uint32_t>& numbers);
    // The compact one-line text of a value, with the line feed the compact writer ends it with.
    static std::string compactText(const Json::Value& value);
};
