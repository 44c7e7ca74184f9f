/*
 * Converts between a set of string pairs and a flat XML document with one <entry> for each pair.
 * write chooses plain text or Base64 for every entry and marks the encoded ones with an attribute;
 * read goes by that attribute to undo it, so the two must change together. Reading is all or
 * nothing: on failure the entries are left empty and the reason is set.
 */
#include "engine/core/PreferencesFile.h"

#include <cstdint>
#include <vector>

#include "engine/core/Base64.h"
#include "engine/core/XmlParser.h"

namespace engine {
namespace {
constexpr std::string_view kRootName = "preferences";
constexpr std::string_view kEntryName = "entry";
constexpr int kMaxDepth = 4;
constexpr std::string_view kBase64 = "base64";

bool decodeBase64(std::string_view text, std::string& out) {
    std::vector<std::uint8_t> bytes;
    if (!Base64::decode(text, bytes)) {
        return false;
    }
    out.assign(bytes.begin(), bytes.end());
    return true;
}

std::string encodeBase64(std::string_view text) {
    return Base64::encode(std::vector<std::uint8_t>(text.begin(), text.end()));
}

// The key and value of one <entry>, decoded when the entry says it is in Base64.
bool readEntry(const XmlElement& entry, std::string& key, std::string& value) {
    const std::string* keyText = entry.attribute("key");
    if (entry.name != kEntryName || !keyText || !entry.children.empty()) {
        return false;
    }
    // No attribute means plain text; a value other than base64 rejects the entry instead of
    // passing undecoded text on.
    const std::string* encoding = entry.attribute("encoding");
    if (!encoding) {
        key = *keyText;
        value = entry.text;
        return true;
    }
    return *encoding == kBase64 && decodeBase64(*keyText, key) && decodeBase64(entry.text, value);
}

}  // namespace

bool PreferencesFile::read(std::string_view document, Entries& entries, std::string& reason) {
    // Cleared before parsing, so that pairs already held by the caller neither mix with the new
    // ones nor survive a failure.
    entries.clear();
    XmlParser::Result parsed = XmlParser::parse(document, kMaxDepth);
    if (!parsed.ok) {
        reason = "not well-formed XML: " + parsed.error;
        return false;
    }
    if (parsed.root.name != kRootName) {
        reason = "root element is <" + parsed.root.name + ">, not <preferences>";
        return false;
    }
    for (const XmlElement& entry : parsed.root.children) {
        std::string key;
        std::string value;
        if (!readEntry(entry, key, value)) {
            entries.clear();
            reason = "unexpected <" + entry.name + "> inside <preferences>";
            return false;
        }
        // When a key occurs twice, the later entry replaces the earlier.
        entries[key] = std::move(value);
    }
    return true;
}

std::string PreferencesFile::write(const Entries& entries) {
    std::string document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<preferences version=\"1\">\n";
    for (const auto& [key, value] : entries) {
        // The encoding mark covers the whole entry, so one unsuitable half puts both in Base64:
        // the key "name" with a control character in its value is written as "bmFtZQ==".
        if (XmlParser::canCarry(key) && XmlParser::canCarry(value)) {
            document += "  <entry key=\"" + XmlParser::escape(key) + "\">" +
                        XmlParser::escape(value) + "</entry>\n";
        } else {
            document += "  <entry encoding=\"base64\" key=\"" + encodeBase64(key) + "\">" +
                        encodeBase64(value) + "</entry>\n";
        }
    }
    document += "</preferences>\n";
    return document;
}

}  // namespace engine
