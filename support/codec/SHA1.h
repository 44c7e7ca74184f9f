#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

struct evp_md_ctx_st;

namespace SHSupports {

// SHA-1 (FIPS 180-1) through libcrypto, fed in pieces. Once Result has been taken, further
// input corrupts the digest until Reset, so that a digest is never silently the hash of a
// different message.
class SHA1 {
public:
    using Digest = std::array<std::uint32_t, 5>;

    SHA1();
    ~SHA1();
    SHA1(const SHA1&) = delete;
    SHA1& operator=(const SHA1&) = delete;

    void Reset();
    void Input(std::string_view bytes);
    SHA1& operator<<(std::string_view bytes) {
        Input(bytes);
        return *this;
    }
    // The five words of the digest; false (and digest untouched) when the input was corrupted
    // or libcrypto failed.
    bool Result(Digest& digest);

private:
    struct ContextFree {
        void operator()(evp_md_ctx_st* context) const;
    };

    std::unique_ptr<evp_md_ctx_st, ContextFree> context_;
    Digest digest_{};
    bool computed_ = false;
    bool corrupted_ = false;
};

}  // namespace SHSupports
