/*
 * Each function picks an alphabet and leaves the work to the engine's codec. Text must be decoded
 * with the alphabet that encoded it, because the two differ in their last two characters.
 */
#include "support/codec/SHBase64.h"

#include "engine/core/Base64.h"

namespace SHSupports {

using engine::Base64;

std::string SHBase64::base64Encode(std::string_view bytes) {
    return Base64::encode(bytes, Base64::Alphabet::Standard);
}

std::string SHBase64::base64Decode(std::string_view text) {
    return Base64::decodeLeadingRun(text, Base64::Alphabet::Standard);
}

std::string SHBase64::base64EncodeWebSafe(std::string_view bytes) {
    return Base64::encode(bytes, Base64::Alphabet::UrlSafe);
}

std::string SHBase64::base64DecodeWebSafe(std::string_view text) {
    return Base64::decodeLeadingRun(text, Base64::Alphabet::UrlSafe);
}

}  // namespace SHSupports
