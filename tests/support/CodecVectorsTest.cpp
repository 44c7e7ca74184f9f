/*
 * Checks the digest, Base64, AES and URL codecs against known answers, then pins how each treats
 * zero bytes, padding and damaged input. Most cases are plain text paired with its expected
 * output, and the reversible codecs are also run backwards. The AES padding test deciphers with
 * rawCbcDecrypt, which leaves the padding in place, so the bytes SHAES adds can be compared
 * directly. SHA1 differs from the other codecs here in keeping state between calls, so its tests
 * follow an order of Reset, input, then Result.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/codec/SHA1.h"
#include "support/codec/SHAES.h"
#include "support/codec/SHBase64.h"
#include "support/codec/SHMd5.h"
#include "support/codec/SHUrlEncoding.h"
#include "tests/support/Hex.h"
#include "tests/support/RawCbc.h"

namespace SHSupports {
namespace {

using testing::fromHex;
using testing::rawCbcDecrypt;
using testing::toHex;

TEST(SHMd5, MatchesTheRfc1321Suite) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"1234567890123456789012345678901234567890123456789012345678901234567890123456"
         "7890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : cases) {
        EXPECT_EQ(SHMd5::digestOfString(text), digest) << text;
    }
}

TEST(SHMd5, DigestOfStringStopsAtTheFirstZeroByte) {
    // The length 7 is given because a plain literal would end at its zero byte and the test would
    // see just "abc".
    const std::string withZero("abc\0def", 7);
    EXPECT_EQ(SHMd5::digestOfString(withZero), "900150983cd24fb0d6963f7d28e17f72");
    // digestOfBytes hashes the full seven bytes, so its digest must differ from the one that
    // stopped after "abc".
    EXPECT_NE(SHMd5::toHex(SHMd5::digestOfBytes(withZero)), SHMd5::digestOfString(withZero));
}

// Finishes the message held in sha and formats its five 32-bit words. A false Result becomes the
// text "corrupted", which lets a test compare failure like a digest.
std::string sha1Hex(SHA1& sha) {
    SHA1::Digest digest;
    if (!sha.Result(digest)) {
        return "corrupted";
    }
    char hex[41];
    for (int i = 0; i < 5; ++i) {
        // Each call writes eight digits and a terminator at offset 8 * i. The next word overwrites
        // that terminator, and the last one lands at hex[40], which is why the buffer holds 41.
        std::snprintf(hex + 8 * i, 9, "%08x", digest[i]);
    }
    return hex;
}

TEST(SHA1, MatchesTheFips180Messages) {
    SHA1 sha;
    EXPECT_EQ(sha1Hex(sha), "da39a3ee5e6b4b0d3255bfef95601890afd80709");

    // Needed before new input: once Result has run, further input corrupts the object, as the next
    // test shows.
    sha.Reset();
    sha << "abc";
    EXPECT_EQ(sha1Hex(sha), "a9993e364706816aba3e25717850c26c9cd0d89d");

    sha.Reset();
    sha << "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    EXPECT_EQ(sha1Hex(sha), "84983e441c3bd26ebaae4aa1f95129e5e54670f1");

    // A million "a" fed in uneven pieces, so that pieces straddle block boundaries.
    sha.Reset();
    // Seven does not divide the 64-byte block. 1000000 / 7 gives 142857 pieces, or 999999 bytes,
    // and the remainder of 1 is fed after the loop.
    const std::string piece(7, 'a');
    for (int i = 0; i < 1000000 / 7; ++i) {
        sha.Input(piece);
    }
    sha.Input(std::string(1000000 % 7, 'a'));
    EXPECT_EQ(sha1Hex(sha), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

TEST(SHA1, InputAfterResultCorruptsUntilReset) {
    SHA1 sha;
    sha << "abc";
    const std::string first = sha1Hex(sha);
    // Asking twice without new input must give the same digest, so Result may not hash its own
    // padding again.
    EXPECT_EQ(sha1Hex(sha), first);
    sha << "more";
    EXPECT_EQ(sha1Hex(sha), "corrupted");
    sha.Reset();
    sha << "abc";
    EXPECT_EQ(sha1Hex(sha), first);
}

TEST(SHBase64, MatchesTheRfc4648Vectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(SHBase64::base64Encode(plain), encoded);
        EXPECT_EQ(SHBase64::base64Decode(encoded), plain);
        // The web-safe form keeps the "=" padding, and none of these texts uses the two characters
        // in which the alphabets differ, so one expected string serves both.
        EXPECT_EQ(SHBase64::base64EncodeWebSafe(plain), encoded);
        EXPECT_EQ(SHBase64::base64DecodeWebSafe(encoded), plain);
    }
}

TEST(SHBase64, AlphabetsDifferInTheLastTwoCharacters) {
    // The bits of fb ff split into 62, 63 and 60 once filled with two zero bits. The first two
    // values pick the characters that differ, the third is "8", and one "=" completes the group.
    const std::string bytes = fromHex("fbff");
    EXPECT_EQ(SHBase64::base64Encode(bytes), "+/8=");
    EXPECT_EQ(SHBase64::base64EncodeWebSafe(bytes), "-_8=");
    EXPECT_EQ(SHBase64::base64Decode("+/8="), bytes);
    EXPECT_EQ(SHBase64::base64DecodeWebSafe("-_8="), bytes);
    // Each alphabet stops at the other's last two characters.
    EXPECT_EQ(SHBase64::base64Decode("Zm9v-_8="), "foo");
    EXPECT_EQ(SHBase64::base64DecodeWebSafe("Zm9v+/8="), "foo");
}

TEST(SHBase64, DecodingStopsAtPaddingOrAForeignCharacter) {
    EXPECT_EQ(SHBase64::base64Decode("Zm9v=Zm9v"), "foo");
    EXPECT_EQ(SHBase64::base64Decode("Zm9v Zm9v"), "foo");
    EXPECT_EQ(SHBase64::base64Decode("Zm9vY"), "foo");  // six bits make no byte
    // "Zm" carries twelve bits: eight make "f" and the other four are dropped. The explicit length
    // keeps the zero byte in the input, so the decoder itself has to stop there.
    EXPECT_EQ(SHBase64::base64Decode(std::string("Zm\0v", 4)), "f");
}

// SP 800-38A F.2.5, CBC-AES256: the four cipher blocks come first, then the block of padding
// that a whole number of blocks gains.
TEST(SHAES, MatchesSp80038aCbcAes256) {
    const std::string key =
        fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const std::string iv = fromHex("000102030405060708090a0b0c0d0e0f");
    const std::string plain = fromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const std::string cipher = SHAES::encrypt(plain, key, iv);
    ASSERT_EQ(cipher.size(), 80u);
    EXPECT_EQ(toHex(cipher.substr(0, 64)),
              "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
              "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
    EXPECT_EQ(SHAES::decrypt(cipher, key, iv), plain);
}

// Thirty-one characters, one short of an AES-256 key, so tests using it also exercise the filling
// of the last byte with zero.
constexpr char kKey[] = "0123456789abcdef0123456789abcde";
constexpr char kIv[] = "1234567890123456";

TEST(SHAES, PadsWithZerosThenTheCount) {
    // rawCbcDecrypt applies no key rule of its own and reads 32 bytes, so the missing zero byte is
    // added by hand.
    std::string key(kKey);
    key.push_back('\0');
    struct Case {
        std::size_t length;
        std::size_t cipherLength;
    };
    for (const Case c : {Case{0, 16}, Case{1, 16}, Case{15, 16}, Case{16, 32}, Case{17, 32}}) {
        const std::string data(c.length, 'x');
        const std::string cipher = SHAES::encrypt(data, kKey, kIv);
        ASSERT_EQ(cipher.size(), c.cipherLength) << c.length;
        const std::string padded = rawCbcDecrypt(cipher, key, kIv);
        // The padding length, from 1 to 16. For 17 bytes it is 32 - 17 = 15: fourteen zeros, then
        // the byte 15. For 16 bytes a whole block is added, so the last byte can be read as a
        // count in either case.
        const std::size_t count = c.cipherLength - c.length;
        EXPECT_EQ(padded, data + std::string(count - 1, '\0') + static_cast<char>(count));
        EXPECT_EQ(SHAES::decrypt(cipher, kKey, kIv), data);
    }
}

TEST(SHAES, KeyStopsAtItsFirstZeroByteAndAtThirtyTwoBytes) {
    const std::string data = "the key rule";
    const std::string fiveZeroExtended = std::string("abcde") + std::string(27, '\0');
    const std::string cipher = SHAES::encrypt(data, "abcde", kIv);
    EXPECT_EQ(SHAES::encrypt(data, fiveZeroExtended, kIv), cipher);
    // What follows the zero byte is ignored, so this key equals "abcde" filled with zeros to 32
    // bytes.
    EXPECT_EQ(SHAES::encrypt(data, std::string("abcde\0zzz", 9), kIv), cipher);
    // kKey and "X" make exactly 32 bytes, so "tail" falls outside the key. The next check shows
    // that the 32nd byte itself still counts.
    EXPECT_EQ(SHAES::encrypt(data, std::string(kKey) + "Xtail", kIv),
              SHAES::encrypt(data, std::string(kKey) + "X", kIv));
    EXPECT_NE(SHAES::encrypt(data, std::string(kKey) + "X", kIv), SHAES::encrypt(data, kKey, kIv));
    EXPECT_EQ(SHAES::encrypt(data, kKey, std::string(kIv) + "ignored"),
              SHAES::encrypt(data, kKey, kIv));
}

TEST(SHAES, DecryptOfDamagedCipherTextIsBoundedAndNeverThrows) {
    // The text is 22 characters long, so the cipher text is two blocks, 32 bytes. The cuts to 31
    // and 33 bytes below are therefore not whole blocks and must give an empty result.
    const std::string cipher = SHAES::encrypt("a secret of twenty-one", kKey, kIv);
    EXPECT_EQ(SHAES::decrypt("", kKey, kIv), "");
    EXPECT_EQ(SHAES::decrypt(cipher.substr(0, 31), kKey, kIv), "");
    EXPECT_EQ(SHAES::decrypt(cipher + "x", kKey, kIv), "");
    // A wrong key deciphers to noise whose last byte decides the cut: never beyond the input.
    for (char k = 'a'; k <= 'z'; ++k) {
        const std::string noise = SHAES::decrypt(cipher, std::string(31, k), kIv);
        // At most one block of 16 may be cut as padding, whatever the last byte says, so at least
        // 16 of the 32 bytes remain.
        EXPECT_GE(noise.size(), 16u);
        EXPECT_LE(noise.size(), 32u);
    }
}

TEST(SHUrlEncoding, EscapesEverythingButUnreservedCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"a b&c", "a%20b%26c"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"/?=+", "%2F%3F%3D%2B"},
        {std::string("\0\xff", 2), "%00%FF"},
        {"", ""},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(SHUrlEncoding::encoding(plain), encoded);
        EXPECT_EQ(SHUrlEncoding::decoding(encoded), plain);
    }
    // A "%" without two digits after it passes through unchanged, and "+" is not read as a space.
    EXPECT_EQ(SHUrlEncoding::decoding("100%"), "100%");
    EXPECT_EQ(SHUrlEncoding::decoding("a+b"), "a+b");
}

}  // namespace
}  // namespace SHSupports
