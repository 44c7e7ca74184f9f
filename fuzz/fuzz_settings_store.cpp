// The protected values sit in the engine's preferences file, which the player can edit: read as
// that file, every entry must verify or read as nothing, and so must the bytes taken as one
// entry's text on their own.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/PreferencesFile.h"
#include "support/store/SHStoredValue.h"

namespace {

void readAsStoredValue(std::string_view text) {
    const std::string value = SHSupports::SHStoredValue::verifiedValue(text);
    if (!value.empty() && SHSupports::SHStoredValue::verifiedValue(
                              SHSupports::SHStoredValue::storedText(value)) != value) {
        __builtin_trap();
    }
    std::map<int, int> map;
    SHSupports::SHStoredValue::readMap(text, map);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    readAsStoredValue(bytes);
    engine::PreferencesFile::Entries entries;
    std::string reason;
    if (engine::PreferencesFile::read(bytes, entries, reason)) {
        for (const auto& [key, text] : entries) {
            readAsStoredValue(text);
        }
    }
    return 0;
}
