/*
 * Checks language choice, text lookup and per-language image names against real files in a
 * temporary folder. A test first writes the files it needs; startIn then installs a desktop
 * backend that reports the wanted language and resets the shared SHLanguages object, so later
 * lookups start from that language. The search path, the backend and the language object are
 * shared by the whole process, which is why TearDown clears them between tests.
 */
#include "support/locale/SHLanguages.h"

#include <gtest/gtest.h>

#include <string>

#include "FileText.h"
#include "TempDirectory.h"
#include "engine/core/FileUtils.h"
#include "engine/core/MessageBox.h"
#include "bridge/DDBridge.h"
#include "bridge/desktop/DDDesktopBackend.h"

namespace {

// A resource folder with the language files and images a test asks for, and the device set
// to a given language.
class SHLanguagesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::getInstance()->setSearchPaths({resources_.path()}); }
    void TearDown() override {
        engine::FileUtils::destroyInstance();
        DDBridge::setBackend(nullptr);
        SHLanguages::curLanguages()->resetLanguage();
    }

    // A failed write marks the test as failed but returns from this helper alone, so the test body
    // still runs on.
    void addFile(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(writeFileText(resources_.path() + name, bytes));
    }
    SHLanguages* startIn(const std::string& code) {
        DDDesktopBackend::Settings platform;
        platform.languageOverride = code;
        DDBridge::setBackend(std::make_unique<DDDesktopBackend>(std::move(platform)));
        // The reset follows the new backend; done earlier, it could pick up the former device
        // language again.
        SHLanguages::curLanguages()->resetLanguage();
        return SHLanguages::curLanguages();
    }

    TempDirectory resources_;
};

TEST_F(SHLanguagesTest, DeviceLanguageChoosesTheFileAndOthersFallBackToEnglish) {
    addFile("en.string", "\"Update\" = \"Update now\";");
    addFile("zh.string", "\"Update\" = \"zh-update\";");
    // The empty text for OK counts as no translation, so the lookup below gives the key back.
    addFile("ja.string", "\"Update\" = \"ja-update\";\n\"OK\" = \"\";");
    // An empty file leaves the type Korean, yet the text comes from English.
    addFile("ko.string", "");
    struct Case {
        const char* code;
        int type;
        const char* update;
    };
    // The last code carries a region and an encoding and must still match ja; fr has no type of
    // its own and reads the English text.
    const Case cases[] = {
        {"en", SHLanguages::kEnglish, "Update now"},
        {"zh", SHLanguages::kChinese, "zh-update"},
        {"ja", SHLanguages::kJapanese, "ja-update"},
        {"ko", SHLanguages::kKorean, "Update now"},
        {"fr", SHLanguages::kOther, "Update now"},
        {"ja_JP.UTF-8", SHLanguages::kJapanese, "ja-update"},
    };
    for (const Case& c : cases) {
        SHLanguages* languages = startIn(c.code);
        EXPECT_EQ(languages->getLanguageType(), c.type) << c.code;
        EXPECT_EQ(languages->valueForString("Update"), c.update) << c.code;
        EXPECT_EQ(languages->valueForString("OK"), "OK") << c.code;
        EXPECT_EQ(languages->valueForString("No such key"), "No such key") << c.code;
    }
}

TEST_F(SHLanguagesTest, WithoutAnyFileEveryKeyIsItsOwnText) {
    // With the English file missing too, the last resort is the key itself, even an empty one.
    SHLanguages* languages = startIn("ja");
    EXPECT_EQ(languages->valueForString("Update"), "Update");
    EXPECT_EQ(languages->valueForString(""), "");
}

TEST_F(SHLanguagesTest, ResetDropsTranslationsOfTheFormerLanguage) {
    addFile("zh.string", "\"Cancel\" = \"zh-cancel\";");
    addFile("en.string", "\"Update\" = \"Update now\";");
    EXPECT_EQ(startIn("zh")->valueForString("Cancel"), "zh-cancel");
    // Cancel stands only in the Chinese file, so a table kept across the reset would still answer
    // zh-cancel.
    EXPECT_EQ(startIn("en")->valueForString("Cancel"), "Cancel");
}

TEST_F(SHLanguagesTest, OnlyJapaneseGetsItsOwnImages) {
    // The suffix goes before the extension: ok1.png is looked up as ok1-ja.png. A hit returns the
    // full path, a miss the name as given. A file of no bytes counts as a miss, and so does a name
    // without an extension.
    addFile("ok1-ja.png", "png bytes");
    addFile("empty-ja.png", "");
    addFile("noext-ja", "bytes");
    const std::string japanese = resources_.path() + "ok1-ja.png";
    struct Case {
        const char* code;
        const char* name;
        std::string expected;
    };
    const Case cases[] = {
        {"ja", "ok1.png", japanese},      {"ja", "ld.png", "ld.png"},
        {"ja", "empty.png", "empty.png"}, {"ja", "noext", "noext"},
        {"zh", "ok1.png", "ok1.png"},     {"ko", "ok1.png", "ok1.png"},
        {"en", "ok1.png", "ok1.png"},
    };
    engine::MessageBox::clearJournal();
    for (const Case& c : cases) {
        EXPECT_EQ(startIn(c.code)->valueForFile(c.name), c.expected) << c.code << " " << c.name;
    }
    // Language files and images that are not there are not errors to show the player.
    EXPECT_TRUE(engine::MessageBox::journal().empty());
}

}  // namespace
