#pragma once

#include <string>
#include <string_view>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

namespace engine {

// Reads XML property lists into value objects: dict → Dictionary, array → Array, string and
// date → String, integer → Integer, real → Double, true/false → Bool, data → Data. A file that
// is missing or malformed, or whose root is of the other kind, gives an empty container and a
// logged reason. Results are autoreleased.
class PlistReader {
public:
    // The name is resolved through FileUtils, so both resource names and absolute paths work.
    static Dictionary* dictionaryWithContentsOfFile(const std::string& name);
    static Array* arrayWithContentsOfFile(const std::string& name);
    static Dictionary* dictionaryWithData(std::string_view document);
    static Array* arrayWithData(std::string_view document);

    // The root value of a document, or null with the reason.
    static Ref* parse(std::string_view document, std::string& reason);

    // Deeper documents are refused rather than risking the stack.
    static constexpr int kMaxDepth = 128;
};

}  // namespace engine
