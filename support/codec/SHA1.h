#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace SHSupports {

// SHA-1 (FIPS 180-1), fed in pieces. Once Result has been taken, further input corrupts the
// digest until Reset, so that a digest is never silently the hash of a different message.
class SHA1 {
public:
    using Digest = std::array<std::uint32_t, 5>;

    SHA1() { Reset(); }

    void Reset();
    void Input(std::string_view bytes);
    SHA1& operator<<(std::string_view bytes) {
        Input(bytes);
        return *this;
    }
    // The five words of the digest; false (and digest untouched) when the input was corrupted.
    bool Result(Digest& digest);

private:
    void processBlock();
    void finish();

    Digest state_{};
    std::array<std::uint8_t, 64> block_{};
    std::size_t blockUsed_ = 0;
    std::uint64_t lengthBits_ = 0;
    bool computed_ = false;
    bool corrupted_ = false;
};

}  // namespace SHSupports
