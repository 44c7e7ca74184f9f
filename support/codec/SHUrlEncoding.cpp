/*
 * Wraps libcurl's escape functions, copying each result into a string and freeing libcurl's
 * buffer. Empty, oversized and failed input all give an empty string.
 */
#include "support/codec/SHUrlEncoding.h"

#include <curl/curl.h>

#include <climits>

#include "engine/base/Log.h"

// Since 7.82 the escape functions ignore their handle, so no easy handle is made for them.
static_assert(LIBCURL_VERSION_NUM >= 0x075200, "libcurl 7.82 or newer is needed");

namespace SHSupports {
namespace {

// libcurl takes lengths as int, so a larger size would be mangled by the casts in the callers.
bool fitsCurl(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        engine::logWarning("text too long for URL encoding");
        return false;
    }
    return true;
}

}  // namespace

std::string SHUrlEncoding::encoding(std::string_view text) {
    // A length of 0 makes libcurl call strlen, and an empty view need not be terminated.
    if (text.empty() || !fitsCurl(text)) {
        return {};
    }
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (!escaped) {
        return {};
    }
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

std::string SHUrlEncoding::decoding(std::string_view text) {
    if (text.empty() || !fitsCurl(text)) {
        return {};
    }
    int length = 0;
    char* plain = curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &length);
    if (!plain) {
        return {};
    }
    // The length is passed because a decoded zero byte would otherwise end the string early.
    std::string result(plain, static_cast<std::size_t>(length));
    curl_free(plain);
    return result;
}

}  // namespace SHSupports
