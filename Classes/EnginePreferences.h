#pragma once

#include "Classes/IntegerPreferences.h"

// The game's integers in the engine's key-value preferences; every write is flushed at once.
class EnginePreferences : public IntegerPreferences {
public:
    int getIntegerForKey(const std::string& key, int defaultValue) const override;
    void setIntegerForKey(const std::string& key, int value) override;
};
