#pragma once

#include <vector>

#include "server/data/BKDataLifeMessage.h"
#include "server/data/BKDataRcv.h"

// A list of friends from the server (who asked this player for lives, or who sent lives), in
// the server's order.
class BKDataRcvLifeAsk : public BKDataRcv {
public:
    std::vector<BKDataLifeMessage> friends;
};
