#pragma once

#include <string>

// Integers kept by key across runs; the game's key-value preferences implement it.
class IntegerPreferences {
public:
    virtual ~IntegerPreferences() = default;
    virtual int getIntegerForKey(const std::string& key, int defaultValue) const = 0;
};
