#pragma once

#include <cstdint>
#include <string>

#include "server/json/IJsonSerializable.h"

// A player of the game: the user id the server gave and the nickname. uid 0 means not logged in.
class BKDataGame : public IJsonSerializable {
public:
    // {"uid": unsigned, "nick": string}
    void serialize(Json::Value& root) const override;
    // A missing uid reads as 0 and a missing nick as empty.
    void deserialize(const Json::Value& root) override;

    std::uint32_t uid = 0;
    std::string nick;
};
