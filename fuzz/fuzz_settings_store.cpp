// Preferences live in a file the player can edit; whatever it holds must read back as a
// verified value or as nothing.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "support/store/SHPreferences.h"
#include "support/store/SHStoredValue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string value = SHSupports::SHStoredValue::verifiedValue(text);
    if (!value.empty() && SHSupports::SHStoredValue::verifiedValue(
                              SHSupports::SHStoredValue::storedText(value)) != value) {
        __builtin_trap();
    }
    std::map<int, int> map;
    SHSupports::SHStoredValue::readMap(text, map);
    std::map<std::string, std::string> preferences;
    SHPreferences::parseFile(std::string(text), preferences);
    return 0;
}
