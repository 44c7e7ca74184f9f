#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>

typedef void CURL;

// The answer to one request: HTTP status, body, and the body parsed as JSON (null if it is not).
struct Reply {
    long http = 0;
    std::string body;
    Json::Value json;

    int status() const { return json["RESULT"]["STATUS"].asInt(); }
    std::string message() const { return json["RESULT"]["MSG"].asString(); }
};

struct Player {
    std::uint32_t uid = 0;
    std::string session;
    std::string nickname;
};

// Speaks to the server the way the game does: form POSTs over one kept-alive libcurl handle,
// with the common parameters after the request's own. One per thread.
class GameClient {
public:
    explicit GameClient(unsigned short port);
    ~GameClient();
    GameClient(const GameClient&) = delete;
    GameClient& operator=(const GameClient&) = delete;

    Reply post(const std::string& path, const std::string& body,
               const char* contentType = "application/x-www-form-urlencoded");
    Reply get(const std::string& path);

    // Logs the device in (the game's body, nickname percent-encoded by the caller if needed).
    Reply loginReply(const std::string& deviceId, const std::string& encodedNickname);
    // uid 0 when the login failed.
    Player login(const std::string& deviceId, const std::string& encodedNickname = "Player");
    static std::string common(const Player& player);
    // A request as the game frames it: extra parameters, "&", the common ones.
    Reply call(const std::string& path, const Player& player, const std::string& extra = "");

private:
    Reply perform(const std::string& path);

    std::string base_;
    CURL* curl_;
};
