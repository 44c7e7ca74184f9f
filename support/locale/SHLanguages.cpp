/*
 * Chooses a language from the device's code, loads that language's texts into a map and answers
 * lookups from it. The single instance loads its file while it is being constructed, so lookups
 * can follow at once. Texts and images fall back separately: a key without a translation returns
 * itself, and an image without a Japanese form keeps its name.
 */
#include "support/locale/SHLanguages.h"

#include <optional>

#include "bridge/DDApplication.h"
#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"
#include "support/locale/SHLanguageFile.h"

namespace {

constexpr const char* kEnglishFile = "en.string";

// Language files and "-ja" images are optional, so neither a missing one nor one that cannot
// be read is told to the player.
std::optional<std::string> readNonEmpty(const std::string& name) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(name)) {
        return std::nullopt;
    }
    // The flag is shared by users of the file utilities, so the caller's setting is put back after
    // the read.
    const bool notify = files->isPopupNotify();
    files->setPopupNotify(false);
    std::string text = files->getStringFromFile(name);
    files->setPopupNotify(notify);
    if (text.empty()) {
        return std::nullopt;
    }
    return text;
}

}  // namespace

SHLanguages* SHLanguages::curLanguages() {
    static SHLanguages* languages = new SHLanguages();
    return languages;
}

SHLanguages::LanguageType SHLanguages::languageTypeForCode(const std::string& code) {
    if (code == "en") {
        return kEnglish;
    }
    if (code == "zh") {
        return kChinese;
    }
    if (code == "ja") {
        return kJapanese;
    }
    if (code == "ko") {
        return kKorean;
    }
    return kOther;
}

const char* SHLanguages::fileForLanguageType(int languageType) {
    switch (languageType) {
        case kChinese:
            return "zh.string";
        case kJapanese:
            return "ja.string";
        case kKorean:
            return "ko.string";
        default:
            return kEnglishFile;
    }
}

void SHLanguages::initCurLanguage() {
    languageType_ = languageTypeForCode(DDApplication::getLanguageCode());
    const std::string file = fileForLanguageType(languageType_);
    std::optional<std::string> text = readNonEmpty(file);
    // The comparison is by content and spares a second read when the English file was the one that
    // failed. languageType_ is not changed by the fallback, so a Japanese device showing English
    // texts still gets "-ja" images.
    if (!text && file != kEnglishFile) {
        text = readNonEmpty(kEnglishFile);
    }
    if (!text) {
        engine::logWarning("no language file found; texts are shown in English");
        return;
    }
    const std::size_t skipped = SHLanguageFile::parse(*text, texts_);
    if (skipped > 0) {
        engine::logWarning("language file has " + std::to_string(skipped) +
                           " malformed entries, skipped");
    }
}

void SHLanguages::resetLanguage() {
    // Parsing only adds or replaces keys, so without this the old language would show through
    // wherever the new file lacks a key.
    texts_.clear();
    initCurLanguage();
}

std::string SHLanguages::valueForString(const std::string& key) const {
    const auto found = texts_.find(key);
    return found == texts_.end() ? key : found->second;
}

std::string SHLanguages::valueForFile(const std::string& fileName) const {
    if (languageType_ != kJapanese) {
        return fileName;
    }
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) {
        return fileName;
    }
    // "menu/title.png" becomes "menu/title-ja.png"; with several dots the last one counts.
    const std::string candidate = fileName.substr(0, dot) + "-ja" + fileName.substr(dot);
    if (!readNonEmpty(candidate)) {
        return fileName;
    }
    return engine::FileUtils::getInstance()->fullPathForFilename(candidate);
}
