// Cache files sit in a folder anyone with the device can write to; an enciphered entry of any
// bytes must decipher within its own length or be refused.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/SHBuildSecrets.h"
#include "support/codec/SHAES.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view cipher(reinterpret_cast<const char*>(data), size);
    const std::string_view key(SHSupports::SHBuildSecrets::kCacheCipherKey,
                               sizeof SHSupports::SHBuildSecrets::kCacheCipherKey);
    const std::string plain =
        SHSupports::SHAES::decrypt(cipher, key, SHSupports::SHBuildSecrets::kCacheCipherIv);
    if (plain.size() > size || (size % 16 != 0 && !plain.empty())) {
        __builtin_trap();
    }
    if (size % 16 == 0 && size > 0 &&
        SHSupports::SHAES::decrypt(
            SHSupports::SHAES::encrypt(plain, key, SHSupports::SHBuildSecrets::kCacheCipherIv), key,
            SHSupports::SHBuildSecrets::kCacheCipherIv) != plain) {
        __builtin_trap();
    }
    return 0;
}
