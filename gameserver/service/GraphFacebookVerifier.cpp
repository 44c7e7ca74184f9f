/*
 * Finds out who owns an access token with one HTTP GET and reduces the reply to a verdict. The
 * body is gathered by collect while curl runs the transfer, then parsed as JSON, and its id is
 * compared with the claimed one. Trouble in getting an answer ends as Unavailable, while an answer
 * that does not confirm the claim ends as Refused.
 */
#include "gameserver/service/GraphFacebookVerifier.h"

#include <curl/curl.h>
#include <json/json.h>

#include <memory>

namespace gameserver {
namespace {

constexpr long timeoutSeconds = 5;
constexpr std::size_t maxAnswerBytes = 65536;

// Returning less than size * count makes curl abort the transfer, so an answer above 65536 bytes
// reaches verify as a failed request and becomes Unavailable.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* target) {
    auto* answer = static_cast<std::string*>(target);
    if (answer->size() + size * count > maxAnswerBytes) {
        return 0;
    }
    answer->append(data, size * count);
    return size * count;
}

}  // namespace

FacebookVerifier::Verdict GraphFacebookVerifier::verify(std::uint64_t facebookUid,
                                                        const std::string& accessToken) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        return Verdict::Unavailable;
    }
    // Escaped because the token goes into a query string, where a raw & or # would change the
    // parameters.
    char* escaped =
        curl_easy_escape(curl.get(), accessToken.data(), static_cast<int>(accessToken.size()));
    if (!escaped) {
        return Verdict::Unavailable;
    }
    std::string url = address_ + (address_.find('?') == std::string::npos ? "?" : "&") +
                      "fields=id&access_token=" + escaped;
    curl_free(escaped);
    std::string answer;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    // Keeps curl from using signals for its timeout, as they would affect the whole multi-threaded
    // process.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, timeoutSeconds);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &answer);
    if (curl_easy_perform(curl.get()) != CURLE_OK) {
        return Verdict::Unavailable;
    }
    long code = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &code);
    if (code >= 500) {
        return Verdict::Unavailable;
    }
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (code != 200 ||
        !reader->parse(answer.data(), answer.data() + answer.size(), &root, &errors) ||
        !root.isObject()) {
        return Verdict::Refused;
    }
    const Json::Value& id = root["id"];
    // The id may come as a string or as a number; both are compared as decimal text. A missing id
    // gives an empty owner, which equals no number.
    std::string owner = id.isString() ? id.asString() : (id.isUInt64() ? id.asString() : "");
    return owner == std::to_string(facebookUid) ? Verdict::Accepted : Verdict::Refused;
}

}  // namespace gameserver
