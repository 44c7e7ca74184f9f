#pragma once

#include <string>

#include "server/data/BKDataAppVersion.h"
#include "server/data/BKDataCharboost.h"
#include "server/data/BKDataGame.h"
#include "server/data/BKDataRcv.h"
#include "server/data/BKDataTapjoy.h"
#include "server/json/IJsonSerializable.h"

// The login data: who the player is, the session, and the settings the server sends at login.
// The defaults hold before any answer and fill the record of a failed login. Only the player,
// the offer wall and the pacing are saved ("login.json"); the session, the period and the update
// offer belong to one run.
class BKDataRcvLogin : public BKDataRcv, public IJsonSerializable {
public:
    BKDataRcvLogin() = default;
    BKDataRcvLogin(const BKDataRcvLogin& other) = default;
    BKDataRcvLogin& operator=(const BKDataRcvLogin& other) = default;

    // {"game": {...}, "tapjoy": {...}, "charboost": {...}}
    void serialize(Json::Value& root) const override;
    // Fills game, tapjoy and charboost; the rest keeps its value.
    void deserialize(const Json::Value& root) override;

    bool serverMaintain = false;
    bool coinOnSale = false;
    std::string sessionId;
    unsigned secondsPerLife = 0;
    BKDataGame game;
    BKDataTapjoy tapjoy;
    BKDataCharboost charboost;
    BKDataAppVersion appVersion;
};
