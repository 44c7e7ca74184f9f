#pragma once

#include <map>
#include <string>

// The language of every text and text-bearing image. Texts are written in the code in English
// and looked up here by that wording; the translations come from the device language's file
// ("zh.string", "ja.string", "ko.string", else "en.string") at the root of the resources.
// Japanese also has its own images, named with "-ja" before the extension. Main thread only.
class SHLanguages {
public:
    enum LanguageType { kEnglish = 0, kChinese, kJapanese, kKorean, kOther };

    // Created, and its file loaded, on first call; never destroyed.
    static SHLanguages* curLanguages();

    virtual ~SHLanguages() = default;
    virtual int getLanguageType() const { return languageType_; }

    // The translation of an English key, or the key itself when it has none.
    std::string valueForString(const std::string& key) const;
    // For Japanese, the full path of stem + "-ja" + extension when that file exists and is not
    // empty; otherwise fileName unchanged. Reads the candidate whole: for building screens only.
    std::string valueForFile(const std::string& fileName) const;

    // Takes the device language and loads its file: a missing or empty one falls back to
    // "en.string", a missing English file leaves every key untranslated.
    void initCurLanguage();
    // Forgets every translation and loads again, for a language that changed while running.
    void resetLanguage();

    static LanguageType languageTypeForCode(const std::string& code);
    static const char* fileForLanguageType(int languageType);

private:
    SHLanguages() { initCurLanguage(); }

    int languageType_ = kEnglish;
    std::map<std::string, std::string> texts_;
};
