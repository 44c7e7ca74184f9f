/*
 * Streams input into a libcrypto digest context and hands the hash out as five words. One flag
 * marks the digest as taken, the other marks the state as unusable, and Reset sets both anew.
 */
#include "support/codec/SHA1.h"

#include <openssl/evp.h>

namespace SHSupports {

void SHA1::ContextFree::operator()(evp_md_ctx_st* context) const {
    EVP_MD_CTX_free(context);
}

SHA1::SHA1() : context_(EVP_MD_CTX_new()) {
    Reset();
}

SHA1::~SHA1() = default;

void SHA1::Reset() {
    computed_ = false;
    // A context libcrypto could not start counts as corrupted input: Result then says so.
    corrupted_ = !context_ || EVP_DigestInit_ex(context_.get(), EVP_sha1(), nullptr) != 1;
}

void SHA1::Input(std::string_view bytes) {
    // Leaves before the check below, so empty input after Result does no harm.
    if (bytes.empty()) {
        return;
    }
    if (computed_) {
        corrupted_ = true;
    }
    if (!corrupted_ && EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size()) != 1) {
        corrupted_ = true;
    }
}

bool SHA1::Result(Digest& digest) {
    if (corrupted_) {
        return false;
    }
    // The context can be finalised only once, so the words are stored and later calls copy them.
    if (!computed_) {
        unsigned char bytes[EVP_MAX_MD_SIZE];
        if (EVP_DigestFinal_ex(context_.get(), bytes, nullptr) != 1) {
            corrupted_ = true;
            return false;
        }
        for (std::size_t word = 0; word < digest_.size(); ++word) {
            // The first byte is the highest: 01 02 03 04 becomes 0x01020304.
            digest_[word] = std::uint32_t{bytes[4 * word]} << 24 |
                            std::uint32_t{bytes[4 * word + 1]} << 16 |
                            std::uint32_t{bytes[4 * word + 2]} << 8 | bytes[4 * word + 3];
        }
        computed_ = true;
    }
    digest = digest_;
    return true;
}

}  // namespace SHSupports
