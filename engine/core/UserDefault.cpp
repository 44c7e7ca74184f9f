/*
 * Keeps every preference as text in one map, whatever type it was set with. The constructor fills
 * the map from the file, setters overwrite entries in memory, and getters convert the text on each
 * read. flush() writes the whole map, so changes not flushed are lost with the instance.
 */
#include "engine/core/UserDefault.h"

#include <charconv>
#include <cstdio>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/TextToNumber.h"
#include "engine/core/FileUtils.h"

namespace engine {
namespace {

// A function-local static is built on first use, so callers don't depend on the order in which
// globals are initialised.
std::unique_ptr<UserDefault>& instance() {
    static std::unique_ptr<UserDefault> userDefault;
    return userDefault;
}

template <typename Number>
std::string shortestText(Number value) {
    // The shortest form of a double needs at most 24 characters, so the conversion cannot run out
    // of room. Keeping the argument's own type matters: 0.1f gives "0.1", while the same value
    // widened to double would give "0.10000000149011612".
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    if (!instance()) {
        // The constructor is private, so std::make_unique could not call it.
        instance().reset(new UserDefault());
    }
    return instance().get();
}

void UserDefault::destroyInstance() {
    instance().reset();
}

UserDefault::UserDefault() : path_(FileUtils::getInstance()->getWritablePath() + kFileName) {
    FileUtils* files = FileUtils::getInstance();
    // A first run has no file yet; that is no error, and the map just stays empty.
    if (!files->isFileExist(path_)) {
        return;
    }
    const std::string document = files->getStringFromFile(path_);
    std::string reason;
    if (!PreferencesFile::read(document, entries_, reason)) {
        // Kept aside rather than overwritten by the next flush, so nothing is lost for good.
        const std::string kept = damagedPathFor(path_);
        // The outcome only decides whether the log names the kept file; loading goes on either
        // way.
        const bool moved = std::rename(path_.c_str(), kept.c_str()) == 0;
        logError("preferences in " + path_ + " ignored, every value reads as its default: " +
                 reason + (moved ? "; the file is kept as " + kept : ""));
    }
}

// Null means the key is absent, which differs from a key stored with empty text. The pointer leads
// into entries_, so use it before the entry changes.
const std::string* UserDefault::find(const std::string& key) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const std::string* text = find(key);
    // The default serves only an absent key: a stored "1" or "TRUE" reads as false even when
    // defaultValue is true.
    return text ? *text == "true" : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const std::string* text = find(key);
    return text ? textToInt(*text) : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    const std::string* text = find(key);
    return text ? static_cast<float>(textToDouble(*text)) : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const {
    const std::string* text = find(key);
    return text ? textToDouble(*text) : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key,
                                         const std::string& defaultValue) const {
    const std::string* text = find(key);
    return text ? *text : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    entries_[key] = value ? "true" : "false";
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    entries_[key] = std::to_string(value);
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    entries_[key] = shortestText(value);
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    entries_[key] = shortestText(value);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    entries_[key] = value;
}

bool UserDefault::flush() {
    return AtomicFile::write(path_, PreferencesFile::write(entries_), flushHook_);
}

}  // namespace engine
