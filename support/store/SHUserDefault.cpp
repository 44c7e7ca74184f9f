/*
 * Stores typed values as digest-protected texts in the engine's preferences and turns them back on
 * reading. The typed setters format their value as text and end in setValueForKey, which wraps it
 * with its digest; the getters start from getValueForKey, which returns an empty string unless the
 * digest verifies. Empty therefore means absent throughout, and the caller's default takes over.
 */
#include "support/store/SHUserDefault.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/TextToNumber.h"
#include "engine/core/UserDefault.h"
#include "support/store/SHStoredValue.h"

namespace SHSupports {

SHUserDefault* SHUserDefault::m_spUserDefault = nullptr;

SHUserDefault* SHUserDefault::sharedUserDefault() {
    if (!m_spUserDefault) {
        m_spUserDefault = new SHUserDefault();
    }
    return m_spUserDefault;
}

void SHUserDefault::purgeSharedUserDefault() {
    // The destructor flushes during the delete; clearing the pointer lets the next
    // sharedUserDefault() build a new instance.
    delete m_spUserDefault;
    m_spUserDefault = nullptr;
}

SHUserDefault::~SHUserDefault() {
    flush();
}

namespace {

// Asked for on every use: tests (and a crash-restart) replace the engine's instance.
engine::UserDefault* preferences() {
    return engine::UserDefault::getInstance();
}

}  // namespace

void SHUserDefault::flush() {
    // The engine logs a failed write itself; memory keeps the values for the next flush.
    preferences()->flush();
}

void SHUserDefault::setValueForKey(const char* key, const char* value) {
    if (!key || !value) {
        return;
    }
    preferences()->setStringForKey(key, SHStoredValue::storedText(value));
}

std::string SHUserDefault::getValueForKey(const char* key) {
    if (!key) {
        return {};
    }
    return SHStoredValue::verifiedValue(preferences()->getStringForKey(key));
}

void SHUserDefault::setStringForKey(const char* key, const std::string& value) {
    setValueForKey(key, value.c_str());
}

std::string SHUserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    std::string value = getValueForKey(key);
    // A stored empty text cannot be told from an absent one, so it also gives the default.
    return value.empty() ? defaultValue : value;
}

void SHUserDefault::setBoolForKey(const char* key, bool value) {
    // False is written as a word, not as an empty text, so that it reads back as false even when
    // the default is true.
    setValueForKey(key, value ? "true" : "false");
}

bool SHUserDefault::getBoolForKey(const char* key, bool defaultValue) {
    const std::string value = getValueForKey(key);
    return value.empty() ? defaultValue : value == "true";
}

void SHUserDefault::setIntegerForKey(const char* key, int value) {
    setValueForKey(key, std::to_string(value).c_str());
}

int SHUserDefault::getIntegerForKey(const char* key, int defaultValue) {
    const std::string value = getValueForKey(key);
    return value.empty() ? defaultValue : engine::textToInt(value);
}

void SHUserDefault::setDoubleForKey(const char* key, double value) {
    char text[48];
    const int length = std::snprintf(text, sizeof text, "%f", value);
    // snprintf returns the length the whole text needs. 47 characters fit beside the terminator; a
    // longer text would be cut and read back as a different number.
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof text) {
        engine::logWarning("a number too large for the protected store was not saved");
        return;
    }
    setValueForKey(key, text);
}

double SHUserDefault::getDoubleForKey(const char* key, double defaultValue) {
    const std::string value = getValueForKey(key);
    return value.empty() ? defaultValue : engine::textToDouble(value);
}

void SHUserDefault::setFloatForKey(const char* key, float value) {
    // Floats share the six-decimal text of doubles, so 1e-7f is stored as "0.000000" and reads
    // back as 0.
    setDoubleForKey(key, static_cast<double>(value));
}

float SHUserDefault::getFloatForKey(const char* key, float defaultValue) {
    return static_cast<float>(getDoubleForKey(key, static_cast<double>(defaultValue)));
}

void SHUserDefault::setMapForKey(const char* key, const std::map<int, int>& map) {
    // The map's JSON text becomes the "VALUE" string of the outer JSON object, so one digest
    // covers all the pairs.
    setStringForKey(key, SHStoredValue::mapText(map));
}

void SHUserDefault::getMapForKey(const char* key, std::map<int, int>& map) {
    SHStoredValue::readMap(getStringForKey(key), map);
}

std::string SHUserDefault::digist(const std::string& value) {
    return SHStoredValue::digest(value);
}

}  // namespace SHSupports
