#pragma once

#include <cstdint>

// Wall-clock time for the lives: every reading of the time goes through one of these, so that
// tests can move the clock (forward, back, across a restart) without waiting.
class BKClock {
public:
    virtual ~BKClock() = default;
    // Whole seconds since the Unix epoch.
    virtual std::int64_t now() const = 0;
};
