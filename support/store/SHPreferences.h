#pragma once

#include <map>
#include <string>

// The game's key-value preferences: text values under text keys, kept in memory and written
// to one file by flush(). The file is replaced whole through a temporary file and a rename, so
// a crash mid-write leaves the previous version. A file that is missing or damaged reads as no
// preferences at all. Main thread only.
class SHPreferences {
public:
    static SHPreferences* sharedPreferences();

    // Where the preferences live; the default is "preferences.json" in the writable directory.
    // Setting it drops what is in memory unflushed and reads that file on next use.
    void setFilePath(std::string path);
    const std::string& getFilePath();

    // The value, or the empty string when the key is absent.
    std::string getStringForKey(const std::string& key);
    void setStringForKey(const std::string& key, const std::string& value);
    // False when the file could not be written; memory keeps the values either way.
    bool flush();

    // The string members of a preferences file's text; false, and values untouched, when the
    // text is not a JSON object.
    static bool parseFile(const std::string& text, std::map<std::string, std::string>& values);

private:
    SHPreferences() = default;
    void load();

    std::string filePath_;
    std::map<std::string, std::string> values_;
    bool loaded_ = false;
};
