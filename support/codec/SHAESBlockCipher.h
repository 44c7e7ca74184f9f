#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace SHSupports {

// AES-256 (FIPS 197) with a full 32-byte key, and CBC over whole blocks without padding. The
// padding and key rules of the game's own cipher live in SHAES on top of this core.
class SHAESBlockCipher {
public:
    static constexpr std::size_t kBlockSize = 16;
    using Key = std::array<std::uint8_t, 32>;
    using Block = std::array<std::uint8_t, kBlockSize>;

    explicit SHAESBlockCipher(const Key& key);

    void encryptBlock(Block& block) const;
    void decryptBlock(Block& block) const;

    // Both return the empty string when the input is not a whole number of blocks.
    std::string encryptCbc(std::string_view plain, const Block& iv) const;
    std::string decryptCbc(std::string_view cipher, const Block& iv) const;

private:
    static constexpr int kRounds = 14;
    std::array<Block, kRounds + 1> roundKeys_{};
};

}  // namespace SHSupports
