/*
 * Parsing and typed reading for JSON that may be damaged or of an unexpected shape. parse builds
 * the tree, member steps into an object, and the as-readers test the type before they convert. A
 * failed parse leaves null and member answers null for what it cannot find, so a chain of calls
 * over a bad body ends in the last reader's fallback.
 */
#include "server/json/BKJsonRead.h"

#include <json/reader.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/base/Log.h"

bool BKJsonRead::parse(std::string_view text, Json::Value& root) {
    root = Json::Value();
    const Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // The reader throws on nesting beyond its stack limit; a server or a damaged file may send
    // exactly that.
    try {
        if (reader->parse(text.data(), text.data() + text.size(), &root, nullptr)) {
            return true;
        }
    } catch (const Json::Exception& error) {
        engine::logWarning(std::string("server JSON rejected: ") + error.what());
    }
    // The reader may have filled part of the tree before it failed; callers that ignore the result
    // rely on null here.
    root = Json::Value();
    return false;
}

const Json::Value& BKJsonRead::member(const Json::Value& object, const char* name) {
    // Shared and static, so the returned reference stays valid; a found member lives only as long
    // as its object.
    static const Json::Value absent;
    if (!object.isObject()) {
        return absent;
    }
    const Json::Value* found = object.find(name, name + std::char_traits<char>::length(name));
    return found ? *found : absent;
}

unsigned BKJsonRead::asUnsigned(const Json::Value& value, unsigned fallback) {
    // A whole number such as 3.0 passes the test; -1, 2.5 and 4294967296 give the fallback.
    return value.isUInt() ? value.asUInt() : fallback;
}

std::uint64_t BKJsonRead::asUnsigned64(const Json::Value& value, std::uint64_t fallback) {
    return value.isUInt64() ? value.asUInt64() : fallback;
}

float BKJsonRead::asFloat(const Json::Value& value, float fallback) {
    if (!value.isNumeric()) {
        return fallback;
    }
    const double number = value.asDouble();
    // Narrowing a double beyond float's range is undefined; such a value is no usable setting.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        return fallback;
    }
    return static_cast<float>(number);
}

bool BKJsonRead::asBool(const Json::Value& value, bool fallback) {
    if (value.isBool()) {
        return value.asBool();
    }
    if (value.isNumeric()) {
        return value.asDouble() != 0.0;
    }
    return fallback;
}

std::string BKJsonRead::asText(const Json::Value& value, const std::string& fallback) {
    return value.isString() ? value.asString() : fallback;
}
