/*
 * Turns XML text into a tree of elements, and escapes text for writing. For each document parse()
 * runs a new TreeBuilder, whose callbacks Expat drives: a start tag pushes an element onto open_,
 * text is appended to the top one, and an end tag moves the top into its parent, or into root_
 * when none is left. A refusal stops Expat and takes the place of its own error message.
 */
#include "engine/core/XmlParser.h"

#include <expat.h>

#include <algorithm>

#include "engine/platform/Utf8.h"

namespace engine {
namespace {

// Builds the element tree on Expat's callbacks. Expat checks well-formedness and UTF-8,
// normalises line endings and decodes references; what is ours is the tree, the depth limit and
// the refusal of entity declarations, which no file of ours needs and which are the road to
// expansion bombs.
class TreeBuilder {
public:
    explicit TreeBuilder(int maxDepth) : maxDepth_(maxDepth) {}

    // Good for one document per builder, since the tree, the stack and the error are not reset.
    // Expat holds a pointer to this object, which must not move during the parse.
    XmlParser::Result run(std::string_view document) {
        XML_Parser parser = XML_ParserCreate(nullptr);
        parser_ = parser;
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, &TreeBuilder::onStart, &TreeBuilder::onEnd);
        XML_SetCharacterDataHandler(parser, &TreeBuilder::onText);
        XML_SetEntityDeclHandler(parser, &TreeBuilder::onEntityDeclaration);
        XML_SetSkippedEntityHandler(parser, &TreeBuilder::onSkippedEntity);
        const bool parsed = feed(parser, document);
        XmlParser::Result result;
        if (parsed && error_.empty()) {
            result.ok = true;
            result.root = std::move(root_);
        } else {
            // A recorded refusal comes first, because Expat would only report that parsing was
            // aborted. Its own failure has to be described before the parser is freed.
            result.error = error_.empty() ? describeFailure(parser) : error_;
        }
        XML_ParserFree(parser);
        return result;
    }

private:
    // Expat takes lengths as int; a document larger than that goes in pieces.
    static bool feed(XML_Parser parser, std::string_view document) {
        // 2^30 bytes fit in an int. A document of 2.5 * 2^30 bytes goes in as two full pieces and
        // a half one, and only the last is marked final.
        constexpr std::size_t kPiece = 1 << 30;
        // The body runs at least once, so an empty document still gets the final call that makes
        // Expat report a missing root.
        do {
            const std::size_t length = std::min(document.size(), kPiece);
            const bool last = length == document.size();
            if (XML_Parse(parser, document.data(), static_cast<int>(length), last) !=
                XML_STATUS_OK) {
                return false;
            }
            document.remove_prefix(length);
        } while (!document.empty());
        return true;
    }

    std::string describeFailure(XML_Parser parser) const {
        const XML_Error code = XML_GetErrorCode(parser);
        std::string message = XML_ErrorString(code);
        // Expat uses this code both for a document without elements and for one that stops inside
        // an element; the stack tells them apart. For "<a><b>" the message names <b>, the
        // innermost element still open.
        if (code == XML_ERROR_NO_ELEMENTS && open_.empty() && !sawRoot_) {
            message = "no root element";
        } else if ((code == XML_ERROR_NO_ELEMENTS || code == XML_ERROR_UNCLOSED_TOKEN) &&
                   !open_.empty()) {
            message += ": the document ends inside <" + open_.back().name + ">";
        } else if (code == XML_ERROR_TAG_MISMATCH && !open_.empty()) {
            message += ": an end tag closes <" + open_.back().name + ">";
        }
        return message + where(parser);
    }

    static std::string where(XML_Parser parser) {
        return " (line " + std::to_string(XML_GetCurrentLineNumber(parser)) + ", column " +
               std::to_string(XML_GetCurrentColumnNumber(parser) + 1) + ")";
    }

    void refuse(const std::string& message) {
        // Some callbacks can still arrive after the stop, so the first reason is kept.
        if (error_.empty()) {
            error_ = message + where(parser_);
        }
        XML_StopParser(parser_, XML_FALSE);
    }

    static void onStart(void* data, const XML_Char* name, const XML_Char** attributes) {
        auto* self = static_cast<TreeBuilder*>(data);
        // The stack holds the ancestors of the new element. With a limit of 2, a root and its
        // child fit, and a grandchild finds two open and is refused.
        if (static_cast<int>(self->open_.size()) >= self->maxDepth_) {
            self->refuse("elements nested deeper than " + std::to_string(self->maxDepth_));
            return;
        }
        self->sawRoot_ = true;
        XmlElement element;
        element.name = name;
        // Names and values alternate, ending with a null name. They are copied, as Expat's strings
        // last only for the callback.
        for (const XML_Char** pair = attributes; pair[0]; pair += 2) {
            element.attributes.emplace_back(pair[0], pair[1]);
        }
        self->open_.push_back(std::move(element));
    }

    static void onEnd(void* data, const XML_Char*) {
        auto* self = static_cast<TreeBuilder*>(data);
        // When an empty element such as <x/> is refused for its depth, Expat still reports its
        // end, and this pops the parent instead. The stack is not empty then, as the limit is at
        // least 1, and the tree is thrown away anyway.
        XmlElement done = std::move(self->open_.back());
        self->open_.pop_back();
        if (self->open_.empty()) {
            self->root_ = std::move(done);
        } else {
            self->open_.back().children.push_back(std::move(done));
        }
    }

    static void onText(void* data, const XML_Char* text, int length) {
        auto* self = static_cast<TreeBuilder*>(data);
        if (!self->open_.empty()) {
            // Expat may deliver one run of text in several pieces, hence the append. In
            // "<p>x<b/>y</p>" the text of p becomes "xy", and where the child stood is not
            // recorded.
            self->open_.back().text.append(text, static_cast<std::size_t>(length));
        }
    }

    static void onEntityDeclaration(void* data, const XML_Char* name, int, const XML_Char*, int,
                                    const XML_Char*, const XML_Char*, const XML_Char*,
                                    const XML_Char*) {
        // Runs for general and parameter entities alike, so declaring one is enough to be refused,
        // even if it is never used.
        static_cast<TreeBuilder*>(data)->refuse("declares the entity " + std::string(name) +
                                                ", and entities are not read");
    }

    // An entity that a DOCTYPE's external subset might declare: unknown, since that is not read.
    static void onSkippedEntity(void* data, const XML_Char* name, int) {
        static_cast<TreeBuilder*>(data)->refuse("unknown entity &" + std::string(name) + ";");
    }

    XML_Parser parser_ = nullptr;
    int maxDepth_;
    std::vector<XmlElement> open_;
    XmlElement root_;
    bool sawRoot_ = false;
    std::string error_;
};

}  // namespace

// At most one attribute can match, because Expat rejects duplicates within an element. The pointer
// leads into the element and lives no longer than it.
const std::string* XmlElement::attribute(std::string_view attributeName) const {
    for (const auto& [name, value] : attributes) {
        if (name == attributeName) {
            return &value;
        }
    }
    return nullptr;
}

XmlParser::Result XmlParser::parse(std::string_view document, int maxDepth) {
    // Raising the limit to 1 admits a root element and keeps onEnd() from meeting an empty stack
    // after a refusal.
    return TreeBuilder(std::max(1, maxDepth)).run(document);
}

std::string XmlParser::escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                // Without the cast, a signed char would make the bytes of non-ASCII UTF-8
                // negative, and they would be written as control characters. A line feed becomes
                // "&#10;", while 0xC3 passes unchanged.
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "&#" + std::to_string(static_cast<int>(c)) + ";";
                } else {
                    out.push_back(c);
                }
        }
    }
    return out;
}

bool XmlParser::canCarry(std::string_view text) {
    const std::u32string characters = decodeUtf8(text);
    // The gaps leave out the surrogates, U+FFFE, U+FFFF and the control characters below a space
    // other than tab, LF and CR.
    const auto isXmlChar = [](char32_t c) {
        return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
               (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
    };
    return std::all_of(characters.begin(), characters.end(), isXmlChar) &&
           encodeUtf8(characters) == text;
}

}  // namespace engine
