#pragma once

#include <string>

#include "engine/base/Dictionary.h"

namespace engine {

// Writes value objects as an XML property list that PlistReader reads back to equal values.
// Integer dictionary keys are written as their decimal text; objects of other classes have no
// property-list form and make the write fail, as do containers nested (or looping) deeper than
// PlistReader accepts.
class PlistWriter {
public:
    // The document, or "" with the reason logged.
    static std::string toXml(const Ref* root);
    // Replaces the file atomically; false (logged) when the value or the file cannot be written.
    static bool writeToFile(const Dictionary* dictionary, const std::string& path);
};

}  // namespace engine
