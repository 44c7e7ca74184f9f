/*
 * Copies the player's id and nickname to and from JSON; both directions must keep the same keys.
 */
#include "server/data/BKDataGame.h"

#include "server/json/BKJsonRead.h"

void BKDataGame::serialize(Json::Value& root) const {
    root["uid"] = Json::UInt(uid);
    root["nick"] = nick;
}

void BKDataGame::deserialize(const Json::Value& root) {
    uid = BKJsonRead::asUnsigned(BKJsonRead::member(root, "uid"));
    nick = BKJsonRead::asText(BKJsonRead::member(root, "nick"));
}
