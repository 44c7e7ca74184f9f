#pragma once

#include <cstdint>

#include "server/data/BKDataGame.h"

// A friend in the lives exchange: the friend's game user id and nickname, and Facebook user id.
class BKDataLifeMessage : public BKDataGame {
public:
    std::uint64_t facebookUid = 0;
};
