/*
 * Forwards integer reads and writes to the engine's shared preferences; the caller's default is
 * passed along for a key with no stored value.
 */
#include "Classes/EnginePreferences.h"

#include "engine/core/UserDefault.h"

int EnginePreferences::getIntegerForKey(const std::string& key, int defaultValue) const {
    return engine::UserDefault::getInstance()->getIntegerForKey(key, defaultValue);
}

void EnginePreferences::setIntegerForKey(const std::string& key, int value) {
    engine::UserDefault* preferences = engine::UserDefault::getInstance();
    preferences->setIntegerForKey(key, value);
    preferences->flush();
}
