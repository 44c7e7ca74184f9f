#pragma once

#include <string>

// Integers kept by key across runs; the game's key-value preferences implement it.
class IntegerPreferences {
public:
    virtual ~IntegerPreferences() = default;
    virtual int getIntegerForKey(const std::string& key, int defaultValue) const = 0;
    // Kept at once: a write is on disk before the call returns.
    virtual void setIntegerForKey(const std::string& key, int value) = 0;
};
