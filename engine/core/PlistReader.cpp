/*
 * Turns property-list text into a tree of autoreleased value objects. The public loaders go
 * through containerFrom, which calls parse; parse has XmlParser build the element tree, strips an
 * optional <plist> wrapper and hands the top value to a Converter that recurses through it.
 * Failure travels back as null plus a reason, and only containerFrom and containerFromFile log it
 * and substitute an empty container, so callers of parse must handle null themselves.
 */
#include "engine/core/PlistReader.h"

#include <charconv>
#include <type_traits>

#include "engine/base/Data.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/core/Base64.h"
#include "engine/core/FileUtils.h"
#include "engine/core/XmlParser.h"

namespace engine {
namespace {

// Returns a view into the caller's text, so it must not outlive it. Text of nothing but whitespace
// gives an empty view; for " 12\n" first is 1 and last is 2, which gives the two characters "12".
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// std::from_chars skips no whitespace and refuses a leading plus, so both are taken off first. It
// also stops quietly at the first character it cannot use: "12px" yields 12 with the pointer short
// of the end, which the last comparison rejects. A number too large for long long fails through
// the error code.
bool parseInteger(std::string_view text, long long& value) {
    text = trimmed(text);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Takes the same steps as parseInteger, but the text may have a fraction or an exponent: "1e3"
// gives 1000. The decimal separator is a point whatever the locale.
bool parseReal(std::string_view text, double& value) {
    text = trimmed(text);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Serves one document: the reason is never reset, so a reused instance would report the failure of
// an earlier conversion.
class Converter {
public:
    // Null with reason_ set when the element is not a property-list value.
    Ref* convert(const XmlElement& element, int depth) {
        // The root is at depth 1 and scalars count as a level too, so a string inside 127 nested
        // arrays sits at depth 128 and is accepted, while one more array around it is refused.
        if (depth > PlistReader::kMaxDepth) {
            return fail("values nested deeper than " + std::to_string(PlistReader::kMaxDepth));
        }
        const std::string& name = element.name;
        if (name == "dict") {
            return convertDictionary(element, depth);
        }
        if (name == "array") {
            auto* array = Array::create();
            for (const XmlElement& child : element.children) {
                Ref* value = convert(child, depth + 1);
                // One bad descendant fails the whole document; a partly filled array is never
                // handed out.
                if (!value) {
                    return nullptr;
                }
                array->addObject(value);
            }
            return array;
        }
        // Both containers have returned by now, so what remains are scalars, and an element inside
        // one is an error rather than silently lost content.
        if (!element.children.empty()) {
            return fail("<" + name + "> holds elements");
        }
        if (name == "string") {
            // String text is kept exactly, surrounding whitespace included, whereas a date is
            // trimmed.
            return String::create(element.text);
        }
        if (name == "date") {
            return String::create(std::string(trimmed(element.text)));
        }
        if (name == "integer") {
            long long value = 0;
            if (!parseInteger(element.text, value)) {
                return fail("<integer> holds \"" + element.text.substr(0, 40) + "\"");
            }
            return Integer::create(value);
        }
        if (name == "real") {
            double value = 0.0;
            if (!parseReal(element.text, value)) {
                return fail("<real> holds \"" + element.text.substr(0, 40) + "\"");
            }
            return Double::create(value);
        }
        if (name == "true" || name == "false") {
            return Bool::create(name == "true");
        }
        if (name == "data") {
            std::vector<std::uint8_t> bytes;
            if (!Base64::decode(element.text, bytes)) {
                return fail("<data> is not base64");
            }
            return Data::create(std::move(bytes));
        }
        return fail("unknown element <" + name.substr(0, 40) + ">");
    }

    const std::string& reason() const { return reason_; }

private:
    // Children come as key and value in turn, hence the step of two. With three children the last
    // round has i = 2: a <key> there finds i + 1 equal to the size and is reported as having no
    // value, before the index is used.
    Ref* convertDictionary(const XmlElement& element, int depth) {
        auto* dictionary = Dictionary::create();
        const auto& children = element.children;
        for (std::size_t i = 0; i < children.size(); i += 2) {
            if (children[i].name != "key" || !children[i].children.empty()) {
                return fail("<dict> expects <key>, found <" + children[i].name.substr(0, 40) + ">");
            }
            if (i + 1 == children.size()) {
                return fail("<key>" + children[i].text.substr(0, 40) + "</key> has no value");
            }
            Ref* value = convert(children[i + 1], depth + 1);
            if (!value) {
                return nullptr;
            }
            dictionary->setObject(value, children[i].text);
        }
        return dictionary;
    }

    // Keeps the first reason and returns null, so that a check can fail and leave its method in
    // one statement.
    Ref* fail(std::string reason) {
        if (reason_.empty()) {
            reason_ = std::move(reason);
        }
        return nullptr;
    }

    std::string reason_;
};

template <typename Container>
Container* containerFrom(std::string_view document, const std::string& origin) {
    std::string reason;
    Ref* root = PlistReader::parse(document, reason);
    // The cast gives null both for a failed parse and for a root of the other type. Only in the
    // second case is root set, and then the reason, still empty from parse, is filled in here.
    if (auto* container = dynamic_cast<Container*>(root)) {
        return container;
    }
    if (root) {
        reason = std::is_same_v<Container, Dictionary> ? "the root is not a <dict>"
                                                       : "the root is not an <array>";
    }
    logError("property list " + origin + " not read: " + reason);
    return Container::create();
}

template <typename Container>
Container* containerFromFile(const std::string& name) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(name);
    // Checked before reading, so that a missing file is logged as such and not as malformed XML.
    if (path.empty()) {
        logError("property list " + name + " not read: no such file");
        return Container::create();
    }
    return containerFrom<Container>(files->getStringFromFile(path), path);
}

}  // namespace

Ref* PlistReader::parse(std::string_view document, std::string& reason) {
    if (document.starts_with("bplist")) {
        reason = "binary property list: not supported (save it as XML)";
        return nullptr;
    }
    // The <plist> wrapper is one XML level above the values.
    const XmlParser::Result parsed = XmlParser::parse(document, kMaxDepth + 1);
    if (!parsed.ok) {
        reason = "not well-formed XML: " + parsed.error;
        return nullptr;
    }
    // Points into parsed, which owns the elements and has to stay alive until the conversion is
    // done. A document without the <plist> wrapper is accepted as well, its root element being the
    // value.
    const XmlElement* top = &parsed.root;
    if (top->name == "plist") {
        if (top->children.size() != 1) {
            reason = "<plist> must hold exactly one value";
            return nullptr;
        }
        top = &top->children.front();
    }
    Converter converter;
    Ref* root = converter.convert(*top, 1);
    if (!root) {
        reason = converter.reason();
    }
    return root;
}

Dictionary* PlistReader::dictionaryWithContentsOfFile(const std::string& name) {
    return containerFromFile<Dictionary>(name);
}

Array* PlistReader::arrayWithContentsOfFile(const std::string& name) {
    return containerFromFile<Array>(name);
}

Dictionary* PlistReader::dictionaryWithData(std::string_view document) {
    return containerFrom<Dictionary>(document, "from memory");
}

Array* PlistReader::arrayWithData(std::string_view document) {
    return containerFrom<Array>(document, "from memory");
}

}  // namespace engine
