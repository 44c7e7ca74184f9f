#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// One element of a parsed XML document. `text` is all character data directly inside the
// element (entities decoded, CDATA kept verbatim), in document order.
struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<XmlElement> children;

    // The value of an attribute, or null when the element has none of that name.
    const std::string* attribute(std::string_view attributeName) const;
};

// Reads the XML files the engine writes and reads itself (preferences, property lists) into a
// tree, with Expat underneath: well-formed UTF-8 (or a declared encoding Expat knows) only,
// line endings read as LF. Entity declarations are refused, since no such file needs them;
// documents nested deeper than maxDepth are refused so that freeing the tree stays shallow.
class XmlParser {
public:
    struct Result {
        bool ok = false;
        XmlElement root;
        // Why the document was refused, with the line it happened on.
        std::string error;
    };

    static constexpr int kDefaultMaxDepth = 200;

    static Result parse(std::string_view document, int maxDepth = kDefaultMaxDepth);

    // Text made safe for element content and quoted attribute values: markup characters become
    // entities, and characters a reader would normalise (tabs, line breaks) or that XML cannot
    // carry literally (control characters) become numeric references.
    static std::string escape(std::string_view text);

    // Whether escape()d text reads back the same: valid UTF-8 of characters XML allows, so no
    // control character other than tab and line breaks.
    static bool canCarry(std::string_view text);
};

}  // namespace engine
