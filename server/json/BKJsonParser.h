#pragma once

#include <json/value.h>

#include <string_view>

#include "server/data/BKDataAppVersion.h"
#include "server/data/BKDataCharboost.h"
#include "server/data/BKDataGame.h"
#include "server/data/BKDataRcv.h"
#include "server/data/BKDataRcvBindFacebook.h"
#include "server/data/BKDataRcvLifeAsk.h"
#include "server/data/BKDataRcvLifeConfirms.h"
#include "server/data/BKDataRcvLogin.h"
#include "server/data/BKDataTapjoy.h"

// Reads the game server's answers. Every answer is a JSON object with "RESULT" {"STATUS",
// "MSG"} beside the request's own members; those members are read whenever the body parses,
// whatever the status, and a member that is missing or of another type reads as 0, false or
// empty. Nothing an answer holds makes these throw.
class BKJsonParser {
public:
    // Fills status and message from the envelope and returns the root; returns the null value
    // and leaves the record alone when the body is not JSON.
    static Json::Value parseResult(std::string_view body, BKDataRcv& result);

    static void parseLogin(std::string_view body, BKDataRcvLogin& result);
    static void parseGame(const Json::Value& value, BKDataGame& game);
    static void parseTapjoy(const Json::Value& value, BKDataTapjoy& tapjoy);
    static void parseCharboost(const Json::Value& value, BKDataCharboost& charboost);
    static void parseAppVersion(const Json::Value& value, BKDataAppVersion& version);

    // "FRIENDS": who asked this player for lives, or who sent lives.
    static void parseLifeAsk(std::string_view body, BKDataRcvLifeAsk& result);
    // "SUCCESS": the lives granted for accepted gifts.
    static void parseLifeConfirms(std::string_view body, BKDataRcvLifeConfirms& result);
    // "NEW_FRIENDS": the friends a Facebook binding linked.
    static void parseBindFacebook(std::string_view body, BKDataRcvBindFacebook& result);
};
