#include "support/codec/SHAES.h"

#include "engine/base/Log.h"
#include "support/codec/SHAESBlockCipher.h"

namespace SHSupports {
namespace {

SHAESBlockCipher::Key keyFrom(std::string_view text) {
    SHAESBlockCipher::Key key{};
    for (std::size_t i = 0; i < key.size() && i < text.size() && text[i] != '\0'; ++i) {
        key[i] = static_cast<std::uint8_t>(text[i]);
    }
    return key;
}

SHAESBlockCipher::Block ivFrom(std::string_view text) {
    SHAESBlockCipher::Block iv{};
    for (std::size_t i = 0; i < iv.size() && i < text.size(); ++i) {
        iv[i] = static_cast<std::uint8_t>(text[i]);
    }
    return iv;
}

}  // namespace

std::string SHAES::encrypt(std::string_view data, std::string_view key, std::string_view iv) {
    constexpr std::size_t kBlock = SHAESBlockCipher::kBlockSize;
    const std::size_t padding = kBlock - data.size() % kBlock;
    std::string padded(data);
    padded.append(padding - 1, '\0');
    padded.push_back(static_cast<char>(padding));
    return SHAESBlockCipher(keyFrom(key)).encryptCbc(padded, ivFrom(iv));
}

std::string SHAES::decrypt(std::string_view data, std::string_view key, std::string_view iv) {
    constexpr std::size_t kBlock = SHAESBlockCipher::kBlockSize;
    if (data.empty() || data.size() % kBlock != 0) {
        engine::logWarning("cipher text of " + std::to_string(data.size()) +
                           " bytes is not a whole number of AES blocks");
        return {};
    }
    std::string plain = SHAESBlockCipher(keyFrom(key)).decryptCbc(data, ivFrom(iv));
    const auto count = static_cast<std::uint8_t>(plain.back());
    plain.resize(plain.size() - (count < kBlock ? count : kBlock));
    return plain;
}

}  // namespace SHSupports
