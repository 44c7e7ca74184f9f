// Any bytes found in the preferences file read as entries or as a reason, and entries that
// were read survive being written and read again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/PreferencesFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    engine::PreferencesFile::Entries entries;
    std::string reason;
    if (!engine::PreferencesFile::read(document, entries, reason)) {
        if (reason.empty() || !entries.empty()) {
            std::abort();
        }
        return 0;
    }
    engine::PreferencesFile::Entries again;
    if (!engine::PreferencesFile::read(engine::PreferencesFile::write(entries), again, reason) ||
        again != entries) {
        std::abort();
    }
    return 0;
}
