/*
 * Checks the project's digest, Base64 and AES code by giving the same random bytes to OpenSSL and
 * comparing the results. Each test walks through the lengths from 0 upwards and prints the length
 * when a comparison fails. The generators have fixed seeds, so a failure comes back on the next
 * run. Binary results are mostly compared as hex to keep the failure messages readable.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <random>
#include <string>

#include "support/codec/SHA1.h"
#include "support/codec/SHAES.h"
#include "support/codec/SHBase64.h"
#include "support/codec/SHMd5.h"
#include "tests/support/Hex.h"
#include "tests/support/RawCbc.h"

// Our codecs' own rules (the cache's key and padding, SHA-1 fed in pieces and read as words,
// Base64) against libcrypto driven directly, on random inputs of every length up to a few
// blocks past the boundaries that matter (16-byte cipher blocks, 64-byte digest blocks, 3-byte
// Base64 groups).
namespace SHSupports {
namespace {

using testing::rawCbc;
using testing::toHex;

std::string randomBytes(std::mt19937& random, std::size_t length, bool allowZero = true) {
    // Values are drawn as int because the standard distribution is not defined for char types.
    // Without zeros the range is 1 to 255.
    std::uniform_int_distribution<int> byte(allowZero ? 0 : 1, 255);
    std::string bytes(length, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(byte(random));
    }
    return bytes;
}

std::string opensslDigest(const EVP_MD* type, const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // An EXPECT, since gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns a string.
    EXPECT_EQ(EVP_Digest(bytes.data(), bytes.size(), digest, &length, type, nullptr), 1);
    return toHex({reinterpret_cast<const char*>(digest), length});
}

// Fills up to a multiple of 16 with zero bytes and a last byte holding the number added. 14 bytes
// gain one zero and a 2; 16 bytes gain a whole block ending in 16, so there is always a count to
// read back.
std::string padLikeTheCache(const std::string& data) {
    const std::size_t count = 16 - data.size() % 16;
    return data + std::string(count - 1, '\0') + static_cast<char>(count);
}

TEST(CodecOracle, DigestsAgreeWithOpenSsl) {
    std::mt19937 random(1321);
    for (std::size_t length = 0; length <= 300; ++length) {
        const std::string bytes = randomBytes(random, length);
        EXPECT_EQ(SHMd5::toHex(SHMd5::digestOfBytes(bytes)), opensslDigest(EVP_md5(), bytes))
            << length;

        SHA1 sha;
        // Feeding two uneven pieces tests the state kept between calls. At length 100 they are 33
        // and 67 bytes, so the second crosses the 64-byte block boundary; below length 3 the first
        // is empty.
        const std::size_t split = length / 3;
        sha << bytes.substr(0, split) << bytes.substr(split);
        SHA1::Digest words;
        ASSERT_TRUE(sha.Result(words));
        std::string digest;
        for (std::uint32_t word : words) {
            // Takes each word's highest byte first, the order of a SHA-1 digest: 0x01020304 gives
            // 01 02 03 04.
            for (int shift = 24; shift >= 0; shift -= 8) {
                digest.push_back(static_cast<char>(word >> shift));
            }
        }
        EXPECT_EQ(toHex(digest), opensslDigest(EVP_sha1(), bytes)) << length;
    }
}

TEST(CodecOracle, Base64AgreesWithOpenSsl) {
    std::mt19937 random(4648);
    for (std::size_t length = 0; length <= 100; ++length) {
        const std::string bytes = randomBytes(random, length);
        // Four characters for each started group of three bytes, and one more for the zero that
        // EVP_EncodeBlock writes at the end. For 4 bytes that is 8 + 1; the returned length leaves
        // the zero out, so the resize drops it.
        std::string expected(4 * ((length + 2) / 3) + 1, '\0');
        const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(expected.data()),
                                            reinterpret_cast<const unsigned char*>(bytes.data()),
                                            static_cast<int>(length));
        expected.resize(static_cast<std::size_t>(written));

        EXPECT_EQ(SHBase64::base64Encode(bytes), expected) << length;
        EXPECT_EQ(SHBase64::base64Decode(expected), bytes) << length;

        std::string webSafe = expected;
        for (char& c : webSafe) {
            // Only '+' and '/' are replaced. The '=' padding stays, so the web-safe form is
            // expected to keep it.
            c = c == '+' ? '-' : c == '/' ? '_' : c;
        }
        EXPECT_EQ(SHBase64::base64EncodeWebSafe(bytes), webSafe) << length;
        EXPECT_EQ(SHBase64::base64DecodeWebSafe(webSafe), bytes) << length;
    }
}

TEST(CodecOracle, AesCbcAgreesWithOpenSslBothWays) {
    std::mt19937 random(3802);
    // Covers an empty key text, short ones, exactly 32 bytes, and longer ones that are cut.
    std::uniform_int_distribution<std::size_t> keyLength(0, 40);
    for (std::size_t length = 0; length <= 100; ++length) {
        const std::string data = randomBytes(random, length);
        // Key texts without zero bytes, of any length: OpenSSL gets the 32 bytes our rule makes.
        const std::string keyText = randomBytes(random, keyLength(random), false);
        // A text of 40 bytes keeps its first 32, and one of 5 is followed by 27 zeros.
        std::string key32 = keyText.substr(0, 32);
        key32.resize(32, '\0');
        const std::string iv = randomBytes(random, 16);

        const std::string ours = SHAES::encrypt(data, keyText, iv);
        // Raw decryption leaves the padding in place, so the padding bytes are compared as well as
        // the data.
        EXPECT_EQ(toHex(rawCbc(false, ours, key32, iv)), toHex(padLikeTheCache(data))) << length;

        // The other direction starts from OpenSSL's ciphertext. Encrypting and decrypting with our
        // code alone would not reveal a mistake that both halves share.
        const std::string theirs = rawCbc(true, padLikeTheCache(data), key32, iv);
        EXPECT_EQ(toHex(SHAES::decrypt(theirs, keyText, iv)), toHex(data)) << length;
    }
}

}  // namespace
}  // namespace SHSupports
