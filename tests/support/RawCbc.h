#pragma once

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>

namespace SHSupports::testing {

// AES-256-CBC straight from libcrypto, its padding off: what SHAES's own key and padding rules
// are checked against. key32 is the whole 32-byte key, iv16 the 16-byte IV.
inline std::string rawCbc(bool encrypt, const std::string& input, const std::string& key32,
                          const std::string& iv16) {
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EXPECT_EQ(
        EVP_CipherInit_ex(context, EVP_aes_256_cbc(), nullptr,
                          reinterpret_cast<const unsigned char*>(key32.data()),
                          reinterpret_cast<const unsigned char*>(iv16.data()), encrypt ? 1 : 0),
        1);
    EVP_CIPHER_CTX_set_padding(context, 0);
    std::string output(input.size() + 16, '\0');
    int written = 0;
    int last = 0;
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    EXPECT_EQ(EVP_CipherUpdate(context, out, &written,
                               reinterpret_cast<const unsigned char*>(input.data()),
                               static_cast<int>(input.size())),
              1);
    EXPECT_EQ(EVP_CipherFinal_ex(context, out + written, &last), 1);
    EVP_CIPHER_CTX_free(context);
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

inline std::string rawCbcDecrypt(const std::string& cipher, const std::string& key32,
                                 const std::string& iv16) {
    return rawCbc(false, cipher, key32, iv16);
}

}  // namespace SHSupports::testing
