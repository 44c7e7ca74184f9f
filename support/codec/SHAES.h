#pragma once

#include <string>
#include <string_view>

namespace SHSupports {

// AES-256-CBC as the file cache stores its enciphered entries.
//
// Key: the key's bytes up to its first zero byte, at most 32, zero-extended to 32 bytes.
// IV: the first 16 bytes of iv, zero-extended when iv is shorter.
// Padding: n = 16 - (length mod 16) bytes, n - 1 zeros then the byte n, so a whole block is
// added to data that already fills its last block.
class SHAES {
public:
    static std::string encrypt(std::string_view data, std::string_view key, std::string_view iv);

    // Drops the padding that encrypt adds, reading only the last byte: a count up to 15 keeps
    // that many fewer bytes of the last block, anything larger drops the whole block. Cipher
    // text that is empty or not a whole number of blocks gives the empty string.
    static std::string decrypt(std::string_view data, std::string_view key, std::string_view iv);
};

}  // namespace SHSupports
