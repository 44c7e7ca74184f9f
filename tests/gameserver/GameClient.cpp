/*
 * Sends test requests to the local server and turns whatever comes back into a Reply. post() and
 * get() first reset the shared curl handle and set what is special to their method, then perform()
 * adds the common options, runs the transfer and parses the body. The login and call helpers only
 * build form bodies on top of post(). Failures are not thrown: they show as http 0 or a null json.
 */
#include "GameClient.h"

#include <curl/curl.h>

#include <memory>

namespace {

// libcurl may deliver a body in several pieces, hence append. Returning anything other than the
// full byte count would make it abort the transfer.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

}  // namespace

GameClient::GameClient(unsigned short port)
    : base_("http://127.0.0.1:" + std::to_string(port) + "/"), curl_(curl_easy_init()) {}

GameClient::~GameClient() {
    curl_easy_cleanup(curl_);
}

// Expects a handle that was just reset and, for a POST, already holds the body and headers.
Reply GameClient::perform(const std::string& path) {
    Reply reply;
    // The game's base URL ends in "/" and every path begins with one: "//user/login/v1.0".
    std::string url = base_ + path;
    curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for timeouts, which matters because tests run clients in
    // several threads at once.
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl_, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &reply.body);
    // On a failed transfer http keeps its 0, which callers read as "no answer".
    if (curl_easy_perform(curl_) == CURLE_OK) {
        curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &reply.http);
    }
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    if (!reader->parse(reply.body.data(), reply.body.data() + reply.body.size(), &reply.json,
                       &errors)) {
        // A null value makes status() return 0 and message() return empty text, so a body that is
        // not JSON cannot pass for a success.
        reply.json = Json::Value();
    }
    return reply;
}

Reply GameClient::post(const std::string& path, const std::string& body, const char* contentType) {
    // Clears the options of the previous request but keeps the open connection for reuse.
    curl_easy_reset(curl_);
    curl_slist* headers =
        curl_slist_append(nullptr, (std::string("Content-Type: ") + contentType).c_str());
    // libcurl keeps only the pointers to the header list and the body, so both must live until
    // perform() returns; the list is freed after that.
    curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, body.c_str());
    // The explicit size lets a body contain zero bytes, which would otherwise end it early.
    curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    Reply reply = perform(path);
    curl_slist_free_all(headers);
    return reply;
}

Reply GameClient::get(const std::string& path) {
    // Without the reset, a GET after a post() would still carry the old POST options.
    curl_easy_reset(curl_);
    return perform(path);
}

Reply GameClient::loginReply(const std::string& deviceId, const std::string& encodedNickname) {
    return post("/user/login/v1.0", "country=DE&deviceid=" + deviceId + "&mac=" + deviceId +
                                        "&nickname=" + encodedNickname +
                                        "&lang=en&devicetype=2&userid=0&sessionid=&version=1.0");
}

Player GameClient::login(const std::string& deviceId, const std::string& encodedNickname) {
    Reply reply = loginReply(deviceId, encodedNickname);
    Player player;
    // On any other status the fields keep their defaults, which gives the uid 0 that callers test
    // for.
    if (reply.status() == 1) {
        player.uid = reply.json["USER_GAMEINFO"]["UID"].asUInt();
        player.nickname = reply.json["USER_GAMEINFO"]["NICKNAME"].asString();
        player.session = reply.json["SESSION_ID"].asString();
    }
    return player;
}

std::string GameClient::common(const Player& player) {
    return "lang=en&devicetype=2&userid=" + std::to_string(player.uid) +
           "&sessionid=" + player.session + "&version=1.0";
}

Reply GameClient::call(const std::string& path, const Player& player, const std::string& extra) {
    std::string common = GameClient::common(player);
    // With extra "fuids=[7]" the body is "fuids=[7]&lang=en&..."; without extra the separator is
    // left out too.
    return post(path, extra.empty() ? common : extra + "&" + common);
}
