/*
 * Reads the device's wall clock in seconds, widened to 64 bits.
 */
#include "server/BKSystemClock.h"

#include <ctime>

std::int64_t BKSystemClock::now() const {
    return static_cast<std::int64_t>(std::time(nullptr));
}
