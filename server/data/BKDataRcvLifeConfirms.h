#pragma once

#include "server/data/BKDataRcv.h"

// The answer to accepting friends' gifts: how many lives the server granted.
class BKDataRcvLifeConfirms : public BKDataRcv {
public:
    unsigned success = 0;
};
