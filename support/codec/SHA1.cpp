#include "support/codec/SHA1.h"

namespace SHSupports {
namespace {

constexpr std::uint32_t rotateLeft(std::uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

}  // namespace

void SHA1::Reset() {
    state_ = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, 0xc3d2e1f0};
    blockUsed_ = 0;
    lengthBits_ = 0;
    computed_ = false;
    corrupted_ = false;
}

void SHA1::Input(std::string_view bytes) {
    if (bytes.empty()) {
        return;
    }
    if (computed_) {
        corrupted_ = true;
    }
    if (corrupted_) {
        return;
    }
    for (char c : bytes) {
        block_[blockUsed_++] = static_cast<std::uint8_t>(c);
        if (blockUsed_ == block_.size()) {
            processBlock();
        }
    }
    lengthBits_ += static_cast<std::uint64_t>(bytes.size()) * 8;
}

bool SHA1::Result(Digest& digest) {
    if (corrupted_) {
        return false;
    }
    if (!computed_) {
        finish();
        computed_ = true;
    }
    digest = state_;
    return true;
}

void SHA1::finish() {
    const std::uint64_t bits = lengthBits_;
    block_[blockUsed_++] = 0x80;
    if (blockUsed_ > 56) {
        while (blockUsed_ < block_.size()) {
            block_[blockUsed_++] = 0;
        }
        processBlock();
    }
    while (blockUsed_ < 56) {
        block_[blockUsed_++] = 0;
    }
    for (int i = 0; i < 8; ++i) {
        block_[56 + i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    }
    processBlock();
}

void SHA1::processBlock() {
    std::uint32_t words[80];
    for (int t = 0; t < 16; ++t) {
        words[t] = static_cast<std::uint32_t>(block_[4 * t]) << 24 |
                   static_cast<std::uint32_t>(block_[4 * t + 1]) << 16 |
                   static_cast<std::uint32_t>(block_[4 * t + 2]) << 8 |
                   static_cast<std::uint32_t>(block_[4 * t + 3]);
    }
    for (int t = 16; t < 80; ++t) {
        words[t] = rotateLeft(words[t - 3] ^ words[t - 8] ^ words[t - 14] ^ words[t - 16], 1);
    }
    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3], e = state_[4];
    for (int t = 0; t < 80; ++t) {
        std::uint32_t f;
        std::uint32_t k;
        if (t < 20) {
            f = (b & c) | (~b & d);
            k = 0x5a827999;
        } else if (t < 40) {
            f = b ^ c ^ d;
            k = 0x6ed9eba1;
        } else if (t < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8f1bbcdc;
        } else {
            f = b ^ c ^ d;
            k = 0xca62c1d6;
        }
        const std::uint32_t next = rotateLeft(a, 5) + f + e + k + words[t];
        e = d;
        d = c;
        c = rotateLeft(b, 30);
        b = a;
        a = next;
    }
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
    state_[4] += e;
    blockUsed_ = 0;
}

}  // namespace SHSupports
