/*
 * Serialises a tree of value objects to XML text, depth first, appending to a single buffer. toXml
 * puts the prolog in the buffer, lets Writer recurse from the root and closes the document;
 * writeToFile passes the finished text to AtomicFile. The first value that cannot be expressed
 * stops the whole recursion, and the partial text is thrown away, so a caller gets a complete
 * document or an empty string.
 */
#include "engine/core/PlistWriter.h"

#include <charconv>

#include "engine/base/Array.h"
#include "engine/base/Data.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Base64.h"
#include "engine/core/PlistReader.h"
#include "engine/core/XmlParser.h"

namespace engine {
namespace {

// Good for one document: text and reason gather in the instance. After write returns false the
// buffer holds an unfinished document and must not be used.
class Writer {
public:
    bool write(const Ref* value, int depth) {
        // Tested before anything is appended, which is also what ends the recursion when a
        // container holds itself.
        if (depth > PlistReader::kMaxDepth) {
            return fail("values nested deeper than " + std::to_string(PlistReader::kMaxDepth));
        }
        // Two spaces a level: nothing for the root at depth 1, four at depth 3. Depth must start
        // at 1, since a 0 would turn into a huge unsigned length.
        const std::string indent(static_cast<std::size_t>(depth - 1) * 2, ' ');
        if (const auto* dictionary = dynamic_cast<const Dictionary*>(value)) {
            out_ += indent + "<dict>\n";
            for (const Dictionary::Entry& entry : dictionary->entries()) {
                const auto* text = std::get_if<std::string>(&entry.key);
                const std::string key =
                    text ? *text : std::to_string(std::get<std::intptr_t>(entry.key));
                if (!XmlParser::canCarry(key)) {
                    return fail(uncarried("a key"));
                }
                out_ += indent + "  <key>" + XmlParser::escape(key) + "</key>\n";
                if (!write(entry.value.get(), depth + 1)) {
                    return false;
                }
            }
            out_ += indent + "</dict>\n";
        } else if (const auto* array = dynamic_cast<const Array*>(value)) {
            out_ += indent + "<array>\n";
            for (const RefPtr<Ref>& item : *array) {
                if (!write(item.get(), depth + 1)) {
                    return false;
                }
            }
            out_ += indent + "</array>\n";
        } else if (const auto* string = dynamic_cast<const String*>(value)) {
            if (!XmlParser::canCarry(string->getString())) {
                return fail(uncarried("a string"));
            }
            out_ += indent + "<string>" + XmlParser::escape(string->getString()) + "</string>\n";
        } else if (const auto* integer = dynamic_cast<const Integer*>(value)) {
            out_ += indent + "<integer>" + std::to_string(integer->getValue()) + "</integer>\n";
        } else if (const auto* real = dynamic_cast<const Double*>(value)) {
            char buffer[64];
            // Without a precision, std::to_chars writes the shortest text that reads back to the
            // same double, such as 0.1 and not 0.1000000000000000055, and ignores the locale. That
            // text is far shorter than 64 characters, so the call cannot run out of room.
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, real->getValue());
            out_ += indent + "<real>" + std::string(buffer, result.ptr) + "</real>\n";
        } else if (const auto* flag = dynamic_cast<const Bool*>(value)) {
            out_ += indent + (flag->getValue() ? "<true/>\n" : "<false/>\n");
        } else if (const auto* data = dynamic_cast<const Data*>(value)) {
            out_ += indent + "<data>" + Base64::encode(data->getBytes()) + "</data>\n";
        } else {
            // A null value ends up here too, because every dynamic_cast above yields null for it.
            return fail("a value has no property-list form");
        }
        return true;
    }

    std::string& document() { return out_; }
    const std::string& reason() const { return reason_; }

private:
    // A property list has no escape for such bytes; a file the reader would refuse is worse
    // than no file.
    static std::string uncarried(const std::string& what) {
        return what + " holds bytes XML cannot carry (not UTF-8, or a control character)";
    }

    bool fail(std::string reason) {
        reason_ = std::move(reason);
        return false;
    }

    std::string out_;
    std::string reason_;
};

}  // namespace

std::string PlistWriter::toXml(const Ref* root) {
    Writer writer;
    writer.document() =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    if (!writer.write(root, 1)) {
        logError("property list not written: " + writer.reason());
        return {};
    }
    writer.document() += "</plist>\n";
    // document() returns a reference, so without the move the whole text would be copied.
    return std::move(writer.document());
}

bool PlistWriter::writeToFile(const Dictionary* dictionary, const std::string& path) {
    const std::string document = toXml(dictionary);
    // Empty text can only mean failure, as a successful document has at least its prolog. The file
    // is then not touched.
    return !document.empty() && AtomicFile::write(path, document);
}

}  // namespace engine
