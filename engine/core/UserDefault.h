#pragma once

#include <string>

#include "engine/core/AtomicFile.h"
#include "engine/core/PreferencesFile.h"

namespace engine {

// The key-value preferences, kept in "UserDefault.xml" in the writable directory. The file is
// read when the instance is first asked for; setters change memory only, and flush() replaces
// the file atomically. A damaged, truncated or foreign file reads as empty (every getter gives
// its default) with a logged reason, and is moved aside. Main thread only.
class UserDefault {
public:
    static UserDefault* getInstance();
    // Drops the instance without writing, as a crash would; the next getInstance() reads the
    // file again.
    static void destroyInstance();

    static constexpr const char* kFileName = "UserDefault.xml";
    // Where a file that could not be read is moved, replacing an older one.
    static std::string damagedPathFor(const std::string& path) { return path + ".damaged"; }

    // A value stored as text reads as true only when it is "true".
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    // Numbers follow the C library's leading-number rules.
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {}) const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    // Written in the shortest form that reads back as the same number.
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    // True when the file on disk now holds every value.
    bool flush();

    const std::string& getFilePath() const { return path_; }
    // Lets a test stop a flush between its steps, to stand for a crash there.
    void setFlushStepHookForTesting(AtomicFile::StepHook hook) { flushHook_ = std::move(hook); }

private:
    UserDefault();
    const std::string* find(const std::string& key) const;

    std::string path_;
    PreferencesFile::Entries entries_;
    AtomicFile::StepHook flushHook_;
};

}  // namespace engine
