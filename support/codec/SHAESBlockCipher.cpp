/*
 * Enciphers and deciphers 16-byte blocks with AES-256 and chains them for longer data. Both
 * substitution tables are worked out at compile time. The constructor expands the key into 15
 * round keys, which the other methods only read. The block functions change their block in place,
 * running the round steps forwards or backwards, and the CBC functions cut the input into blocks,
 * pass them through and carry the chaining value along.
 */
#include "support/codec/SHAESBlockCipher.h"

namespace SHSupports {
namespace {

using Block = SHAESBlockCipher::Block;
using Table = std::array<std::uint8_t, 256>;

// Doubles b in the field GF(2^8). When the top bit would be shifted out, 0x1b folds it back in:
// 0x57 gives 0xae, and 0xae gives 0x5c ^ 0x1b = 0x47.
constexpr std::uint8_t xtime(std::uint8_t b) {
    return static_cast<std::uint8_t>((b << 1) ^ ((b & 0x80) ? 0x1b : 0x00));
}

// Shift-and-add multiplication where adding is XOR: a doubles for each bit of b and is added where
// that bit is set. 0x57 times 3 is 0x57 ^ 0xae = 0xf9.
constexpr std::uint8_t multiply(std::uint8_t a, std::uint8_t b) {
    std::uint8_t product = 0;
    while (b) {
        if (b & 1) {
            product ^= a;
        }
        a = xtime(a);
        b >>= 1;
    }
    return product;
}

constexpr std::uint8_t rotateLeft(std::uint8_t b, int n) {
    return static_cast<std::uint8_t>((b << n) | (b >> (8 - n)));
}

// The S-box is derived (multiplicative inverse, then the affine map) rather than typed in, so
// there is no table of 256 constants to get wrong. p walks the field by powers of 3 and q by
// powers of its inverse, so q is always p's inverse.
constexpr Table makeSubstitution() {
    Table box{};
    std::uint8_t p = 1;
    std::uint8_t q = 1;
    // The powers of 3 pass through all 255 non-zero values before p is 1 again, so each entry but
    // box[0] is filled. The test comes last because p also starts at 1. The first pass gives p =
    // 3, q = 0xf6 and box[3] = 0x7b.
    do {
        p = static_cast<std::uint8_t>(p ^ xtime(p));
        q = static_cast<std::uint8_t>(q ^ (q << 1));
        q = static_cast<std::uint8_t>(q ^ (q << 2));
        q = static_cast<std::uint8_t>(q ^ (q << 4));
        if (q & 0x80) {
            q ^= 0x09;
        }
        box[p] = static_cast<std::uint8_t>(q ^ rotateLeft(q, 1) ^ rotateLeft(q, 2) ^
                                           rotateLeft(q, 3) ^ rotateLeft(q, 4) ^ 0x63);
    } while (p != 1);
    // Zero has no inverse and the walk never reaches it; the affine map of 0 leaves just the
    // constant.
    box[0] = 0x63;
    return box;
}

// Relies on box being a permutation: each value occurs once, so every slot of the inverse is
// written.
constexpr Table makeInverse(const Table& box) {
    Table inverse{};
    for (int i = 0; i < 256; ++i) {
        inverse[box[i]] = static_cast<std::uint8_t>(i);
    }
    return inverse;
}

constexpr Table kSubstitution = makeSubstitution();
constexpr Table kInverseSubstitution = makeInverse(kSubstitution);
// Stops the build if a change to the derivation alters these two known entries.
static_assert(kSubstitution[0x00] == 0x63 && kSubstitution[0x53] == 0xed);

void addRoundKey(Block& state, const Block& roundKey) {
    for (std::size_t i = 0; i < state.size(); ++i) {
        state[i] ^= roundKey[i];
    }
}

void substitute(Block& state, const Table& table) {
    for (auto& b : state) {
        b = table[b];
    }
}

// The state is column-major: byte r of column c is state[4 * c + r]. Row r moves left by r.
void shiftRows(Block& state) {
    // A separate block is needed because writing in place would overwrite bytes still to be read.
    // For c = 3, r = 2 the source is column (3 + 2) % 4 = 1, so byte 6 goes to byte 14.
    Block out;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            out[4 * c + r] = state[4 * ((c + r) % 4) + r];
        }
    }
    state = out;
}

// Uses the same index pairs as shiftRows with source and target swapped, so the two must change
// together.
void inverseShiftRows(Block& state) {
    Block out;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            out[4 * ((c + r) % 4) + r] = state[4 * c + r];
        }
    }
    state = out;
}

// matrix is the first row of a circulant matrix; later rows are reached by rotating the input
// index instead. With kMix, row 1 is 2*in[1] ^ 3*in[2] ^ in[3] ^ in[0]. The copy in keeps the old
// column while column is overwritten.
void mixColumns(Block& state, const std::uint8_t (&matrix)[4]) {
    for (int c = 0; c < 4; ++c) {
        std::uint8_t* column = &state[4 * c];
        const std::uint8_t in[4] = {column[0], column[1], column[2], column[3]};
        for (int r = 0; r < 4; ++r) {
            column[r] = multiply(in[r], matrix[0]) ^ multiply(in[(r + 1) % 4], matrix[1]) ^
                        multiply(in[(r + 2) % 4], matrix[2]) ^ multiply(in[(r + 3) % 4], matrix[3]);
        }
    }
}

constexpr std::uint8_t kMix[4] = {2, 3, 1, 1};
constexpr std::uint8_t kInverseMix[4] = {14, 11, 13, 9};

// The caller must make sure that 16 bytes remain from offset; the CBC functions do so by refusing
// partial blocks.
Block blockAt(std::string_view bytes, std::size_t offset) {
    Block block;
    for (std::size_t i = 0; i < block.size(); ++i) {
        block[i] = static_cast<std::uint8_t>(bytes[offset + i]);
    }
    return block;
}

void appendBlock(std::string& out, const Block& block) {
    out.append(reinterpret_cast<const char*>(block.data()), block.size());
}

}  // namespace

SHAESBlockCipher::SHAESBlockCipher(const Key& key) {
    constexpr int kKeyWords = 8;
    constexpr int kWords = 4 * (kRounds + 1);
    std::array<std::array<std::uint8_t, 4>, kWords> words{};
    for (int i = 0; i < kKeyWords; ++i) {
        for (int j = 0; j < 4; ++j) {
            words[i][j] = key[4 * i + j];
        }
    }
    std::uint8_t roundConstant = 1;
    // Each new word is the word eight places back XORed with the previous one, which is first
    // altered at two points in every eight. At multiples of 8 it is rotated by a byte, substituted
    // and given the round constant; halfway between, it is only substituted, a step particular to
    // 256-bit keys.
    for (int i = kKeyWords; i < kWords; ++i) {
        std::array<std::uint8_t, 4> word = words[i - 1];
        if (i % kKeyWords == 0) {
            word = {static_cast<std::uint8_t>(kSubstitution[word[1]] ^ roundConstant),
                    kSubstitution[word[2]], kSubstitution[word[3]], kSubstitution[word[0]]};
            roundConstant = xtime(roundConstant);
        } else if (i % kKeyWords == 4) {
            for (auto& b : word) {
                b = kSubstitution[b];
            }
        }
        for (int j = 0; j < 4; ++j) {
            words[i][j] = words[i - kKeyWords][j] ^ word[j];
        }
    }
    for (int round = 0; round <= kRounds; ++round) {
        for (int w = 0; w < 4; ++w) {
            for (int j = 0; j < 4; ++j) {
                roundKeys_[round][4 * w + j] = words[4 * round + w][j];
            }
        }
    }
}

void SHAESBlockCipher::encryptBlock(Block& block) const {
    addRoundKey(block, roundKeys_[0]);
    for (int round = 1; round <= kRounds; ++round) {
        substitute(block, kSubstitution);
        shiftRows(block);
        // The last round has no column mixing, and decryptBlock depends on that by starting
        // without an inverse mix.
        if (round != kRounds) {
            mixColumns(block, kMix);
        }
        addRoundKey(block, roundKeys_[round]);
    }
}

void SHAESBlockCipher::decryptBlock(Block& block) const {
    addRoundKey(block, roundKeys_[kRounds]);
    // Each pass undoes the shift and substitution of round + 1, then the key and mixing of round
    // itself. The key must come off before the inverse mix because encryption added it after
    // mixing. At 0 only the initial key is left, with no mixing to undo.
    for (int round = kRounds - 1; round >= 0; --round) {
        inverseShiftRows(block);
        substitute(block, kInverseSubstitution);
        addRoundKey(block, roundKeys_[round]);
        if (round != 0) {
            mixColumns(block, kInverseMix);
        }
    }
}

std::string SHAESBlockCipher::encryptCbc(std::string_view plain, const Block& iv) const {
    std::string out;
    // Empty input passes this test and also yields an empty string, so callers cannot tell it from
    // a refusal by the result.
    if (plain.size() % kBlockSize != 0) {
        return out;
    }
    out.reserve(plain.size());
    Block previous = iv;
    for (std::size_t offset = 0; offset < plain.size(); offset += kBlockSize) {
        Block block = blockAt(plain, offset);
        for (std::size_t i = 0; i < kBlockSize; ++i) {
            block[i] ^= previous[i];
        }
        encryptBlock(block);
        appendBlock(out, block);
        previous = block;
    }
    return out;
}

std::string SHAESBlockCipher::decryptCbc(std::string_view cipher, const Block& iv) const {
    std::string out;
    if (cipher.size() % kBlockSize != 0) {
        return out;
    }
    out.reserve(cipher.size());
    Block previous = iv;
    for (std::size_t offset = 0; offset < cipher.size(); offset += kBlockSize) {
        // decryptBlock overwrites its argument, so the cipher text is kept apart: the next block
        // must be XORed with it, not with the plain text.
        const Block cipherBlock = blockAt(cipher, offset);
        Block block = cipherBlock;
        decryptBlock(block);
        for (std::size_t i = 0; i < kBlockSize; ++i) {
            block[i] ^= previous[i];
        }
        appendBlock(out, block);
        previous = cipherBlock;
    }
    return out;
}

}  // namespace SHSupports
