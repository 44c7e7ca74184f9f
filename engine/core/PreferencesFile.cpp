#include "engine/core/PreferencesFile.h"

#include "engine/core/XmlParser.h"

namespace engine {
namespace {
constexpr std::string_view kRootName = "preferences";
constexpr std::string_view kEntryName = "entry";
constexpr int kMaxDepth = 4;
}  // namespace

bool PreferencesFile::read(std::string_view document, Entries& entries, std::string& reason) {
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
        const std::string* key = entry.attribute("key");
        if (entry.name != kEntryName || !key || !entry.children.empty()) {
            entries.clear();
            reason = "unexpected <" + entry.name + "> inside <preferences>";
            return false;
        }
        entries[*key] = entry.text;
    }
    return true;
}

std::string PreferencesFile::write(const Entries& entries) {
    std::string document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<preferences version=\"1\">\n";
    for (const auto& [key, value] : entries) {
        document += "  <entry key=\"" + XmlParser::escape(key) + "\">" + XmlParser::escape(value) +
                    "</entry>\n";
    }
    document += "</preferences>\n";
    return document;
}

}  // namespace engine
