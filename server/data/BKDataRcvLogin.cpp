/*
 * Gives each of the three saved records a sub-object of its own, under the same key for writing
 * and reading.
 */
#include "server/data/BKDataRcvLogin.h"

#include "server/json/BKJsonRead.h"

void BKDataRcvLogin::serialize(Json::Value& root) const {
    game.serialize(root["game"]);
    tapjoy.serialize(root["tapjoy"]);
    charboost.serialize(root["charboost"]);
}

void BKDataRcvLogin::deserialize(const Json::Value& root) {
    game.deserialize(BKJsonRead::member(root, "game"));
    tapjoy.deserialize(BKJsonRead::member(root, "tapjoy"));
    charboost.deserialize(BKJsonRead::member(root, "charboost"));
}
