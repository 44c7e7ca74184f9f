#include "support/store/SHStoredValue.h"

#include <json/json.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/base/TextToNumber.h"
#include "support/SHBuildSecrets.h"
#include "support/codec/SHMd5.h"

namespace SHSupports {
namespace {

std::string_view cText(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

// The library's styled form: three-space indent, one member a line, a final line break.
// Bytes are written as they are, so values that are not UTF-8 survive the round trip.
std::string styled(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "   ";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value) + "\n";
}

bool parseObject(std::string_view text, Json::Value& root) {
    const Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // The reader throws on nesting deeper than its stack limit; stored text is outside input.
    try {
        return reader->parse(text.data(), text.data() + text.size(), &root, nullptr) &&
               root.isObject();
    } catch (const Json::Exception& error) {
        engine::logWarning(std::string("stored JSON rejected: ") + error.what());
        return false;
    }
}

// A string member, or a boolean read as "true" / "false"; other types do not count.
bool textMember(const Json::Value& root, const char* name, std::string& text) {
    const Json::Value& member = root[name];
    if (!member.isString() && !member.isBool()) {
        return false;
    }
    text = member.asString();
    return true;
}

}  // namespace

std::string SHStoredValue::digest(std::string_view value) {
    const std::string valueDigest = SHMd5::digestOfString(value);
    const std::string keyDigest = SHMd5::digestOfString(SHBuildSecrets::kStoreDigestKey);
    return SHMd5::digestOfString(valueDigest + keyDigest);
}

std::string SHStoredValue::storedText(std::string_view value) {
    const std::string_view text = cText(value);
    Json::Value root(Json::objectValue);
    root["VALUE"] = std::string(text);
    root["CODE"] = digest(text);
    return styled(root);
}

std::string SHStoredValue::verifiedValue(std::string_view stored) {
    Json::Value root;
    std::string code;
    std::string value;
    if (stored.empty() || !parseObject(stored, root) || !textMember(root, "CODE", code) ||
        !textMember(root, "VALUE", value)) {
        return {};
    }
    // Only the part before a zero byte is covered by the digest, so only that part is returned.
    value.resize(cText(value).size());
    return digest(value) == code ? value : std::string();
}

std::string SHStoredValue::mapText(const std::map<int, int>& map) {
    Json::Value root(Json::objectValue);
    for (const auto& [key, value] : map) {
        root[std::to_string(key)] = value;
    }
    return styled(root);
}

void SHStoredValue::readMap(std::string_view text, std::map<int, int>& map) {
    Json::Value root;
    if (text.empty() || !parseObject(text, root)) {
        return;
    }
    for (auto member = root.begin(); member != root.end(); ++member) {
        if (member->isInt()) {
            map.emplace(engine::textToInt(member.name()), member->asInt());
        }
    }
}

}  // namespace SHSupports
