#pragma once

#include <map>
#include <string>

#include "Classes/IntegerPreferences.h"

// Preferences held in memory for the length of a test.
class MapPreferences : public IntegerPreferences {
public:
    std::map<std::string, int> values;

    int getIntegerForKey(const std::string& key, int defaultValue) const override {
        const auto it = values.find(key);
        return it == values.end() ? defaultValue : it->second;
    }
    void setIntegerForKey(const std::string& key, int value) override { values[key] = value; }
};
