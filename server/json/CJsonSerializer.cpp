/*
 * Moves records to and from JSON values and text. Records do their own member handling through
 * IJsonSerializable, while text goes through BKJsonRead::parse, so bad input shows up as false or
 * null instead of an exception.
 */
#include "server/json/CJsonSerializer.h"

#include <json/writer.h>

#include "server/json/BKJsonRead.h"

Json::Value CJsonSerializer::serialize(const IJsonSerializable* object) {
    if (!object) {
        return Json::Value();
    }
    Json::Value root(Json::objectValue);
    object->serialize(root);
    return root;
}

bool CJsonSerializer::deserialize(IJsonSerializable* object, const std::string& text) {
    Json::Value root;
    // All three checks come before the record is touched, so on failure it keeps its earlier
    // contents.
    if (!object || text.empty() || !BKJsonRead::parse(text, root)) {
        return false;
    }
    object->deserialize(root);
    return true;
}

Json::Value CJsonSerializer::string2JsonObject(const std::string& text) {
    Json::Value root;
    // The result can be ignored because a failed parse resets root to null.
    BKJsonRead::parse(text, root);
    return root;
}

Json::Value CJsonSerializer::serialize(const std::vector<std::uint32_t>& numbers) {
    Json::Value array(Json::arrayValue);
    for (const std::uint32_t number : numbers) {
        array.append(Json::UInt(number));
    }
    return array;
}

std::string CJsonSerializer::compactText(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    // Nicknames and other texts go out byte for byte, as the server stores them.
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value) + "\n";
}
