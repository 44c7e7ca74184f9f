#pragma once

#include <map>
#include <string>

namespace SHSupports {

// Preferences that detect editing from outside the game: each value is stored with a keyed
// digest (see SHStoredValue), and one that fails verification reads back as absent, that is
// as the caller's default. Keys are C texts; a null key is ignored on writing and reads as
// absent. The values live in the engine's preferences file beside the unprotected keys.
// Setters do not flush. Main thread only.
class SHUserDefault {
public:
    static SHUserDefault* sharedUserDefault();
    // Flushes, destroys the instance and clears the pointer.
    static void purgeSharedUserDefault();

    ~SHUserDefault();

    void flush();

    // Nothing happens when key or value is null.
    void setValueForKey(const char* key, const char* value);
    // The verified value, or the empty string.
    std::string getValueForKey(const char* key);

    void setStringForKey(const char* key, const std::string& value);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");

    void setBoolForKey(const char* key, bool value);
    // True exactly when the stored value is "true".
    bool getBoolForKey(const char* key, bool defaultValue = false);

    void setIntegerForKey(const char* key, int value);
    // The leading decimal integer of the stored value, as atoi reads it.
    int getIntegerForKey(const char* key, int defaultValue = 0);

    // Six decimals in fixed notation. Magnitudes whose text would exceed 47 characters (beyond
    // about 1e39) are refused: the write is dropped and the old value stays.
    void setDoubleForKey(const char* key, double value);
    double getDoubleForKey(const char* key, double defaultValue = 0.0);
    void setFloatForKey(const char* key, float value);
    float getFloatForKey(const char* key, float defaultValue = 0.0f);

    // The map as a styled JSON object of decimal keys, itself stored as a protected string.
    void setMapForKey(const char* key, const std::map<int, int>& map);
    // Adds the stored pairs to map; keys already in it keep their value. Absent, tampered or
    // damaged data leaves map untouched.
    void getMapForKey(const char* key, std::map<int, int>& map);

    // The digest stored as "CODE" for a value.
    static std::string digist(const std::string& value);

    static SHUserDefault* m_spUserDefault;

private:
    SHUserDefault() = default;
};

}  // namespace SHSupports
