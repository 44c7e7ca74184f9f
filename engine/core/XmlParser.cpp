#include "engine/core/XmlParser.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNameChar(char c) {
    return !isSpace(c) && c != '/' && c != '>' && c != '<' && c != '=' && c != '"' && c != '\'' &&
           c != '&' && c != '\0';
}

void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// Walks the document once, keeping the open elements on an explicit stack.
class Reader {
public:
    Reader(std::string_view document, int maxDepth) : doc_(document), maxDepth_(maxDepth) {}

    XmlParser::Result run() {
        XmlParser::Result result;
        result.ok = readDocument(result.root);
        if (!result.ok) {
            result.root = {};
            result.error = error_;
        }
        return result;
    }

private:
    bool readDocument(XmlElement& root) {
        if (startsWith("\xEF\xBB\xBF")) {
            pos_ += 3;
        }
        if (!skipMisc(true)) {
            return false;
        }
        if (atEnd() || doc_[pos_] != '<' || startsWith("</")) {
            return fail("no root element");
        }
        ++pos_;
        XmlElement top;
        bool selfClosing = false;
        if (!readStartTag(top, selfClosing)) {
            return false;
        }
        if (selfClosing) {
            root = std::move(top);
        } else {
            std::vector<XmlElement> open;
            open.push_back(std::move(top));
            if (!readContent(open, root)) {
                return false;
            }
        }
        if (!skipMisc(false)) {
            return false;
        }
        return atEnd() || fail("content after the root element");
    }

    bool readContent(std::vector<XmlElement>& open, XmlElement& root) {
        while (!open.empty()) {
            if (atEnd()) {
                return fail("document ends inside <" + open.back().name + ">");
            }
            const char c = doc_[pos_];
            if (c == '&') {
                if (!readReference(open.back().text)) {
                    return false;
                }
            } else if (c != '<') {
                const std::size_t stop = doc_.find_first_of("<&", pos_);
                const std::size_t end = stop == std::string_view::npos ? doc_.size() : stop;
                open.back().text.append(doc_.substr(pos_, end - pos_));
                pos_ = end;
            } else if (startsWith("<!--")) {
                if (!skipPast("<!--", "-->", "comment")) {
                    return false;
                }
            } else if (startsWith("<![CDATA[")) {
                pos_ += 9;
                const std::size_t end = doc_.find("]]>", pos_);
                if (end == std::string_view::npos) {
                    return fail("unterminated CDATA section");
                }
                open.back().text.append(doc_.substr(pos_, end - pos_));
                pos_ = end + 3;
            } else if (startsWith("<?")) {
                if (!skipPast("<?", "?>", "processing instruction")) {
                    return false;
                }
            } else if (startsWith("</")) {
                pos_ += 2;
                if (!closeElement(open, root)) {
                    return false;
                }
            } else if (startsWith("<!")) {
                return fail("unexpected declaration inside an element");
            } else {
                ++pos_;
                XmlElement child;
                bool selfClosing = false;
                if (!readStartTag(child, selfClosing)) {
                    return false;
                }
                if (selfClosing) {
                    open.back().children.push_back(std::move(child));
                } else if (static_cast<int>(open.size()) >= maxDepth_) {
                    return fail("elements nested deeper than " + std::to_string(maxDepth_));
                } else {
                    open.push_back(std::move(child));
                }
            }
        }
        return true;
    }

    bool closeElement(std::vector<XmlElement>& open, XmlElement& root) {
        std::string name;
        if (!readName(name)) {
            return false;
        }
        skipSpace();
        if (!consume('>')) {
            return fail("malformed end tag </" + name + ">");
        }
        if (name != open.back().name) {
            return fail("</" + name + "> closes <" + open.back().name + ">");
        }
        XmlElement done = std::move(open.back());
        open.pop_back();
        if (open.empty()) {
            root = std::move(done);
        } else {
            open.back().children.push_back(std::move(done));
        }
        return true;
    }

    // Reads from just after '<' to just after '>' or '/>'.
    bool readStartTag(XmlElement& element, bool& selfClosing) {
        if (!readName(element.name)) {
            return false;
        }
        while (true) {
            const bool spaced = skipSpace();
            if (startsWith("/>")) {
                pos_ += 2;
                selfClosing = true;
                return true;
            }
            if (consume('>')) {
                selfClosing = false;
                return true;
            }
            if (!spaced) {
                return fail("malformed tag <" + element.name + ">");
            }
            std::string attributeName;
            if (!readName(attributeName)) {
                return false;
            }
            skipSpace();
            if (!consume('=')) {
                return fail("attribute " + attributeName + " has no value");
            }
            skipSpace();
            std::string value;
            if (!readAttributeValue(value)) {
                return false;
            }
            element.attributes.emplace_back(std::move(attributeName), std::move(value));
        }
    }

    bool readAttributeValue(std::string& out) {
        if (atEnd() || (doc_[pos_] != '"' && doc_[pos_] != '\'')) {
            return fail("attribute value is not quoted");
        }
        const char quote = doc_[pos_++];
        while (true) {
            if (atEnd()) {
                return fail("unterminated attribute value");
            }
            const char c = doc_[pos_];
            if (c == quote) {
                ++pos_;
                return true;
            }
            if (c == '<') {
                return fail("'<' inside an attribute value");
            }
            if (c == '&') {
                if (!readReference(out)) {
                    return false;
                }
            } else {
                out.push_back(c);
                ++pos_;
            }
        }
    }

    bool readReference(std::string& out) {
        const std::size_t semicolon = doc_.find(';', pos_);
        if (semicolon == std::string_view::npos || semicolon - pos_ > 12) {
            return fail("unterminated character reference");
        }
        const std::string_view name = doc_.substr(pos_ + 1, semicolon - pos_ - 1);
        pos_ = semicolon + 1;
        static constexpr std::pair<std::string_view, char> kNamed[] = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& [entity, character] : kNamed) {
            if (name == entity) {
                out.push_back(character);
                return true;
            }
        }
        if (name.size() < 2 || name[0] != '#') {
            return fail("unknown entity &" + std::string(name) + ";");
        }
        const bool hex = name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty() || digits.size() > 8) {
            return fail("malformed character reference");
        }
        std::uint32_t code = 0;
        for (const char d : digits) {
            std::uint32_t digit = 0;
            if (d >= '0' && d <= '9') {
                digit = static_cast<std::uint32_t>(d - '0');
            } else if (hex && d >= 'a' && d <= 'f') {
                digit = static_cast<std::uint32_t>(d - 'a' + 10);
            } else if (hex && d >= 'A' && d <= 'F') {
                digit = static_cast<std::uint32_t>(d - 'A' + 10);
            } else {
                return fail("malformed character reference");
            }
            code = code * (hex ? 16u : 10u) + digit;
        }
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return fail("character reference outside Unicode");
        }
        appendUtf8(out, code);
        return true;
    }

    bool readName(std::string& out) {
        const std::size_t start = pos_;
        while (!atEnd() && isNameChar(doc_[pos_])) {
            ++pos_;
        }
        if (pos_ == start) {
            return fail("missing name");
        }
        out.assign(doc_.substr(start, pos_ - start));
        return true;
    }

    // White space, comments, processing instructions and (before the root) a DOCTYPE.
    bool skipMisc(bool prolog) {
        while (true) {
            skipSpace();
            if (startsWith("<?")) {
                if (!skipPast("<?", "?>", "processing instruction")) {
                    return false;
                }
            } else if (startsWith("<!--")) {
                if (!skipPast("<!--", "-->", "comment")) {
                    return false;
                }
            } else if (prolog && startsWith("<!DOCTYPE")) {
                if (!skipDoctype()) {
                    return false;
                }
                prolog = false;
            } else {
                return true;
            }
        }
    }

    bool skipDoctype() {
        int bracketDepth = 0;
        char quote = 0;
        for (pos_ += 9; !atEnd(); ++pos_) {
            const char c = doc_[pos_];
            if (quote) {
                quote = c == quote ? 0 : quote;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                ++bracketDepth;
            } else if (c == ']') {
                bracketDepth = std::max(0, bracketDepth - 1);
            } else if (c == '>' && bracketDepth == 0) {
                ++pos_;
                return true;
            }
        }
        return fail("unterminated DOCTYPE");
    }

    bool skipPast(std::string_view opener, std::string_view terminator, const char* what) {
        const std::size_t end = doc_.find(terminator, pos_ + opener.size());
        if (end == std::string_view::npos) {
            return fail(std::string("unterminated ") + what);
        }
        pos_ = end + terminator.size();
        return true;
    }

    bool skipSpace() {
        const std::size_t start = pos_;
        while (!atEnd() && isSpace(doc_[pos_])) {
            ++pos_;
        }
        return pos_ != start;
    }

    bool consume(char c) {
        if (!atEnd() && doc_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    bool startsWith(std::string_view text) const { return doc_.substr(pos_).starts_with(text); }
    bool atEnd() const { return pos_ >= doc_.size(); }

    bool fail(const std::string& message) {
        const std::size_t upTo = std::min(pos_, doc_.size());
        const auto line =
            1 + std::count(doc_.begin(), doc_.begin() + static_cast<long>(upTo), '\n');
        error_ = message + " (line " + std::to_string(line) + ")";
        return false;
    }

    std::string_view doc_;
    std::size_t pos_ = 0;
    int maxDepth_;
    std::string error_;
};

}  // namespace

const std::string* XmlElement::attribute(std::string_view attributeName) const {
    for (const auto& [name, value] : attributes) {
        if (name == attributeName) {
            return &value;
        }
    }
    return nullptr;
}

XmlParser::Result XmlParser::parse(std::string_view document, int maxDepth) {
    return Reader(document, std::max(1, maxDepth)).run();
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
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "&#" + std::to_string(static_cast<int>(c)) + ";";
                } else {
                    out.push_back(c);
                }
        }
    }
    return out;
}

}  // namespace engine
