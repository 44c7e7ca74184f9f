#pragma once

#include <vector>

#include "server/data/BKDataGame.h"
#include "server/data/BKDataRcv.h"

// The answer to binding a Facebook account: the friends the server newly linked.
class BKDataRcvBindFacebook : public BKDataRcv {
public:
    std::vector<BKDataGame> newFriends;
};
