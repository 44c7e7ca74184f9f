// Translation files are content, but a damaged or hand-edited one must never crash the game.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "support/locale/SHLanguageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::map<std::string, std::string> texts;
    SHLanguageFile::parse(std::string_view(reinterpret_cast<const char*>(data), size), texts);
    for (const auto& [key, text] : texts) {
        if (key.find('"') != std::string::npos || text.empty() ||
            text.find('"') != std::string::npos || text.find(';') != std::string::npos) {
            __builtin_trap();
        }
    }
    return 0;
}
