#pragma once

#include <map>
#include <string>
#include <string_view>

namespace SHSupports {

// The tamper-evident form of one preference value: a JSON object whose "CODE" is a keyed
// digest of its "VALUE". Values are C texts: anything after a zero byte is not part of them.
class SHStoredValue {
public:
    // MD5 hex of (MD5 hex of value + MD5 hex of the store's build-time constant).
    static std::string digest(std::string_view value);

    // The styled JSON text {"CODE": digest, "VALUE": value}.
    static std::string storedText(std::string_view value);
    // The value of a stored text whose digest verifies; the empty string for anything else
    // (not JSON, not an object, members missing or of the wrong type, digest not equal).
    static std::string verifiedValue(std::string_view stored);

    // The styled JSON object of a map, member names the decimal keys.
    static std::string mapText(const std::map<int, int>& map);
    // Inserts the integer members of a JSON object text into map; keys already there keep their
    // value. Texts that are not a JSON object leave map untouched.
    static void readMap(std::string_view text, std::map<int, int>& map);
};

}  // namespace SHSupports
