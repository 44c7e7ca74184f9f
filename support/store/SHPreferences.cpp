/*
 * Keeps text preferences in a map that is filled from a JSON file on first use and written back
 * whole on request. Reading, setting and flushing each call load() first, and loaded_ makes that a
 * single read until the path changes.
 */
#include "support/store/SHPreferences.h"

#include <json/json.h>

#include <cstdio>
#include <memory>

#include "engine/base/Log.h"
#include "support/files/SHFiles.h"

namespace {

bool parseObject(const std::string& text, Json::Value& root) {
    const Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // The reader throws on nesting deeper than its limit; the file is outside input.
    try {
        // An array or a bare value is valid JSON too, hence the separate object check.
        return reader->parse(text.data(), text.data() + text.size(), &root, nullptr) &&
               root.isObject();
    } catch (const Json::Exception&) {
        return false;
    }
}

}  // namespace

SHPreferences* SHPreferences::sharedPreferences() {
    static SHPreferences* preferences = new SHPreferences();
    return preferences;
}

void SHPreferences::setFilePath(std::string path) {
    filePath_ = std::move(path);
    values_.clear();
    loaded_ = false;
}

const std::string& SHPreferences::getFilePath() {
    if (filePath_.empty()) {
        filePath_ = SHFiles::getWritableDirectory() + "preferences.json";
    }
    return filePath_;
}

void SHPreferences::load() {
    if (loaded_) {
        return;
    }
    // Set before reading, so a missing or damaged file is not tried, or warned about, again on
    // every access.
    loaded_ = true;
    const std::optional<std::string> text = SHFiles::readWholeFile(getFilePath());
    if (!text) {
        return;
    }
    if (!parseFile(*text, values_)) {
        engine::logWarning("preferences file is damaged; starting from defaults");
    }
}

bool SHPreferences::parseFile(const std::string& text, std::map<std::string, std::string>& values) {
    Json::Value root;
    if (!parseObject(text, root)) {
        return false;
    }
    for (auto member = root.begin(); member != root.end(); ++member) {
        // From {"a": "1", "b": 2} only "a" is taken, and the next flush writes the file without
        // "b".
        if (member->isString()) {
            values[member.name()] = member->asString();
        }
    }
    return true;
}

std::string SHPreferences::getStringForKey(const std::string& key) {
    load();
    const auto found = values_.find(key);
    return found == values_.end() ? std::string() : found->second;
}

void SHPreferences::setStringForKey(const std::string& key, const std::string& value) {
    // Loading later would put the file's old value over the new one.
    load();
    values_[key] = value;
}

bool SHPreferences::flush() {
    // Without this, a flush before any access would replace the stored file with an empty object.
    load();
    Json::Value root(Json::objectValue);
    for (const auto& [key, value] : values_) {
        root[key] = value;
    }
    Json::StreamWriterBuilder builder;
    builder["emitUTF8"] = true;
    const std::string& path = getFilePath();
    const std::string temporary = path + ".tmp";
    // The rename runs only after the temporary file was written in full. That file sits beside the
    // target, so the rename stays within one directory.
    if (!SHFiles::writeWholeFile(temporary, Json::writeString(builder, root)) ||
        std::rename(temporary.c_str(), path.c_str()) != 0) {
        engine::logWarning("preferences could not be written to " + path);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
