/*
 * Encrypts and decrypts with AES-256-CBC, using a padding whose last byte holds its own length.
 * Both directions build key and IV from text in the same way, so equal texts give matching
 * results. A failure returns an empty string, which is also what an encrypted empty text decrypts
 * to, so callers cannot tell the two apart.
 */
#include "support/codec/SHAES.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

#include "engine/base/Log.h"

namespace SHSupports {
namespace {

constexpr std::size_t kBlock = 16;
using Key = std::array<unsigned char, 32>;
using Iv = std::array<unsigned char, kBlock>;

// Takes at most 32 bytes and stops at the first zero byte; the rest stays zero. "abc" gives three
// bytes and 29 zeros.
Key keyFrom(std::string_view text) {
    Key key{};
    for (std::size_t i = 0; i < key.size() && i < text.size() && text[i] != '\0'; ++i) {
        key[i] = static_cast<unsigned char>(text[i]);
    }
    return key;
}

// Unlike the key, a zero byte does not end the IV text.
Iv ivFrom(std::string_view text) {
    Iv iv{};
    for (std::size_t i = 0; i < iv.size() && i < text.size(); ++i) {
        iv[i] = static_cast<unsigned char>(text[i]);
    }
    return iv;
}

// CBC over whole blocks through libcrypto, with its padding off: the padding rule is the
// cache's own (below), not PKCS#7. Empty when libcrypto fails, which it does only when out of
// memory.
std::string cbc(bool encrypt, std::string_view input, const Key& key, const Iv& iv) {
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
        EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // One block more than the input, the room libcrypto may need while updating; the string is cut
    // to the written length below.
    std::string output(input.size() + kBlock, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int last = 0;
    // The chain stops at the first failure, so a null context is never used. With padding off the
    // final step rejects a partial block, hence the need for whole blocks.
    const bool done = context &&
                      EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(),
                                        iv.data(), encrypt ? 1 : 0) == 1 &&
                      EVP_CIPHER_CTX_set_padding(context.get(), 0) == 1 &&
                      EVP_CipherUpdate(context.get(), out, &written,
                                       reinterpret_cast<const unsigned char*>(input.data()),
                                       static_cast<int>(input.size())) == 1 &&
                      EVP_CipherFinal_ex(context.get(), out + written, &last) == 1;
    if (!done) {
        engine::logError("AES-256-CBC failed in libcrypto");
        return {};
    }
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

}  // namespace

std::string SHAES::encrypt(std::string_view data, std::string_view key, std::string_view iv) {
    // Ranges from 1 to 16: 20 bytes get 11 zeros and a 12, making 32, while 16 bytes get a whole
    // extra block. There is thus always a count to read back.
    const std::size_t padding = kBlock - data.size() % kBlock;
    std::string padded(data);
    padded.append(padding - 1, '\0');
    padded.push_back(static_cast<char>(padding));
    return cbc(true, padded, keyFrom(key), ivFrom(iv));
}

std::string SHAES::decrypt(std::string_view data, std::string_view key, std::string_view iv) {
    if (data.empty() || data.size() % kBlock != 0) {
        engine::logWarning("cipher text of " + std::to_string(data.size()) +
                           " bytes is not a whole number of AES blocks");
        return {};
    }
    std::string plain = cbc(false, data, keyFrom(key), ivFrom(iv));
    if (plain.empty()) {
        return {};
    }
    // Read as unsigned, so a large byte does not turn negative. A 12 at the end of 32 bytes leaves
    // 20; a damaged count such as 200 removes 16, which never exceeds the text, and 0 removes
    // nothing.
    const auto count = static_cast<std::uint8_t>(plain.back());
    plain.resize(plain.size() - (count < kBlock ? count : kBlock));
    return plain;
}

}  // namespace SHSupports
