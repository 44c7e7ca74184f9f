#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

// The on-disk form of the key-value preferences:
//   <?xml version="1.0" encoding="UTF-8"?>
//   <preferences version="1">
//     <entry key="SANDBOX_COINS">500</entry>
//   </preferences>
// Keys live in an attribute and values in the text, both escaped. An entry whose key or value
// XML cannot carry (bytes that are not UTF-8, control characters) is written as
//     <entry encoding="base64" key="U0FOREJPWA==">AAE=</entry>
// with both in Base64, so any bytes survive and the file stays well-formed.
class PreferencesFile {
public:
    using Entries = std::map<std::string, std::string>;

    // Fills entries from a document; false with a reason for anything that is not a complete
    // preferences document, leaving entries empty.
    static bool read(std::string_view document, Entries& entries, std::string& reason);
    static std::string write(const Entries& entries);
};

}  // namespace engine
