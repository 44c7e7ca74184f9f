// Server answers come from the network and the saved login data from a file the player can
// reach: every reader must take any bytes without throwing, crashing or reading out of bounds,
// and a body that is not JSON must leave a record exactly as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "server/json/BKJsonParser.h"
#include "server/json/BKJsonRead.h"
#include "server/json/CJsonSerializer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);

    BKDataRcv envelope;
    envelope.status = 7;
    BKJsonParser::parseResult(body, envelope);
    Json::Value root;
    if (!BKJsonRead::parse(body, root) && envelope.status != 7) {
        __builtin_trap();
    }
    BKDataRcvLogin login;
    BKJsonParser::parseLogin(body, login);
    BKDataRcvLifeAsk asks;
    BKJsonParser::parseLifeAsk(body, asks);
    BKDataRcvLifeConfirms confirms;
    BKJsonParser::parseLifeConfirms(body, confirms);
    BKDataRcvBindFacebook bound;
    BKJsonParser::parseBindFacebook(body, bound);

    BKDataRcvLogin saved;
    if (CJsonSerializer::deserialize(&saved, std::string(body))) {
        // What was read must write back and read again to the same player.
        BKDataRcvLogin again;
        const std::string text = CJsonSerializer::compactText(CJsonSerializer::serialize(&saved));
        if (!CJsonSerializer::deserialize(&again, text) || again.game.uid != saved.game.uid ||
            again.game.nick != saved.game.nick) {
            __builtin_trap();
        }
    }
    return 0;
}
