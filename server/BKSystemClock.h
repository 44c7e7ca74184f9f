#pragma once

#include "server/BKClock.h"

// The device's own clock; the player may set it back or forward at will.
class BKSystemClock : public BKClock {
public:
    std::int64_t now() const override;
};
