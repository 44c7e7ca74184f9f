/*
 * Checks what UserDefault keeps across restarts by comparing the values set with those read back
 * from UserDefault.xml. A value goes into the single instance, flush() writes it to disk, and
 * restart() replaces the instance so that the next read has to come from the file. Some tests
 * plant a file by hand instead, to see how foreign line endings or damage are read. Others stop a
 * flush partway and expect the previously saved values to come back.
 */
#include <cfloat>
#include <climits>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/PreferencesFile.h"
#include "tests/engine/ServiceTest.h"

namespace engine {
namespace {

class UserDefaultTest : public ServiceTest {
protected:
    // Reads the file again, as the next start of the game would.
    static UserDefault* restart() {
        // Pointers taken before this call belong to the old instance, so callers must go on with
        // the returned one.
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }
    // Spelled out here rather than taken from getFilePath(), so that one can be checked against
    // the other.
    std::string preferencesPath() const { return folder() + "writable/UserDefault.xml"; }
};

TEST_F(UserDefaultTest, AbsentKeysGiveTheCallersDefaults) {
    UserDefault* prefs = UserDefault::getInstance();
    EXPECT_TRUE(prefs->getBoolForKey("SANDBOX_SETTING_SOUND", true));
    EXPECT_EQ(prefs->getIntegerForKey("SANDBOX_COINS", 500), 500);
    EXPECT_EQ(prefs->getFloatForKey("f", 1.25f), 1.25f);
    EXPECT_EQ(prefs->getDoubleForKey("SANDBOX_LIFECOUNTDOWN_PRESAVE_TIME", 0.0), 0.0);
    EXPECT_EQ(prefs->getStringForKey("SANDBOX_FACEBOOK_NICK", "nobody"), "nobody");
    EXPECT_EQ(prefs->getFilePath(), preferencesPath());
    EXPECT_FALSE(std::filesystem::exists(preferencesPath())) << "reading writes nothing";
}

TEST_F(UserDefaultTest, EveryTypeSurvivesAFlushAndARestartExactly) {
    // An XML parser turns a raw newline or tab inside an attribute into a space, so this key
    // returns intact only if the writer escapes or encodes them.
    const std::string awkwardKey = "k <&> \"q\" 'a'\n\t";
    // Each piece is a trap: outer spaces may be trimmed, a raw \r\n is read back as \n, and \x01
    // is not allowed in XML 1.0 even as a character reference.
    const std::string awkwardValue = " lead & <tag> ]]> \"x\" 'y' \r\n\t\x01 tail ";
    UserDefault* prefs = UserDefault::getInstance();
    prefs->setBoolForKey("SANDBOX_SETTING_SOUND", false);
    prefs->setBoolForKey("SANDBOX_ACQUIRE_FBFRIENDLIST", true);
    prefs->setIntegerForKey("SANDBOX_COINS", -42);
    prefs->setIntegerForKey("max", INT_MAX);
    // The floating-point values are compared with EXPECT_EQ, without tolerance, so they must be
    // written with enough digits: up to 9 significant ones for a float and 17 for a double.
    prefs->setFloatForKey("float", 0.1f);
    prefs->setDoubleForKey("SANDBOX_LIFECOUNTDOWN_PRESAVE_TIME", 1703300000.123456789);
    prefs->setDoubleForKey("tiny", DBL_MIN);
    prefs->setStringForKey(awkwardKey, awkwardValue);
    prefs->setStringForKey("empty", "");
    prefs->setStringForKey("utf8", "\xE6\x97\xA5\xE6\x9C\xAC");
    // Bytes a player's name from elsewhere might bring; XML cannot carry them as text.
    const std::string latin1Key = std::string("caf\xE9\0", 5);
    // The explicit lengths matter, because both strings hold a zero byte at which a plain literal
    // would be cut off.
    const std::string bytes = std::string("\xFF\x00\x1B[0m", 6);
    prefs->setStringForKey(latin1Key, bytes);
    ASSERT_TRUE(prefs->flush());

    prefs = restart();
    EXPECT_FALSE(prefs->getBoolForKey("SANDBOX_SETTING_SOUND", true));
    EXPECT_TRUE(prefs->getBoolForKey("SANDBOX_ACQUIRE_FBFRIENDLIST", false));
    EXPECT_EQ(prefs->getIntegerForKey("SANDBOX_COINS", 500), -42);
    EXPECT_EQ(prefs->getIntegerForKey("max"), INT_MAX);
    EXPECT_EQ(prefs->getFloatForKey("float"), 0.1f);
    EXPECT_EQ(prefs->getDoubleForKey("SANDBOX_LIFECOUNTDOWN_PRESAVE_TIME"), 1703300000.123456789);
    EXPECT_EQ(prefs->getDoubleForKey("tiny"), DBL_MIN);
    EXPECT_EQ(prefs->getStringForKey(awkwardKey), awkwardValue);
    // A stored empty string counts as present, so the caller's default must not take its place.
    EXPECT_EQ(prefs->getStringForKey("empty", "default"), "");
    EXPECT_EQ(prefs->getStringForKey("utf8"), "\xE6\x97\xA5\xE6\x9C\xAC");
    EXPECT_EQ(prefs->getStringForKey(latin1Key), bytes);
}

TEST_F(UserDefaultTest, AFileSavedWithWindowsLineEndingsReadsTheSame) {
    // The file must be in place before restart(), so that the new instance finds it.
    writeFile("writable/UserDefault.xml",
              "<?xml version=\"1.0\"?>\r\n<preferences version=\"1\">\r\n"
              "  <entry key=\"SANDBOX_FACEBOOK_NICK\">two\r\nlines</entry>\r\n"
              "  <entry key=\"SANDBOX_COINS\">77</entry>\r\n</preferences>\r\n");
    UserDefault* prefs = restart();
    // XML parsers read \r\n in text as a single \n, which is why the value comes back one byte
    // shorter than in the file.
    EXPECT_EQ(prefs->getStringForKey("SANDBOX_FACEBOOK_NICK"), "two\nlines");
    EXPECT_EQ(prefs->getIntegerForKey("SANDBOX_COINS"), 77);
}

TEST_F(UserDefaultTest, ValuesReadAcrossTypesByTheLeadingNumberRules) {
    UserDefault* prefs = UserDefault::getInstance();
    prefs->setStringForKey("text", "12.75 coins");
    prefs->setIntegerForKey("number", 1);
    EXPECT_EQ(prefs->getIntegerForKey("text"), 12);
    EXPECT_DOUBLE_EQ(prefs->getDoubleForKey("text"), 12.75);
    // The key exists, so the default of true is not used; text other than "true" reads as false.
    EXPECT_FALSE(prefs->getBoolForKey("text", true));
    EXPECT_FALSE(prefs->getBoolForKey("number", true)) << "only \"true\" is true";
    EXPECT_EQ(prefs->getStringForKey("number"), "1");
}

TEST_F(UserDefaultTest, ACrashBeforeTheRenameKeepsTheOldPreferences) {
    UserDefault* prefs = UserDefault::getInstance();
    prefs->setIntegerForKey("SANDBOX_COINS", 100);
    ASSERT_TRUE(prefs->flush());

    // The hook returns false at the chosen step, which makes flush() give up there as a crash
    // would. Both steps come before the rename, so the real file must still say 100 and not 999.
    for (const AtomicFile::Step crashAt :
         {AtomicFile::Step::TemporaryWritten, AtomicFile::Step::TemporarySynced}) {
        // The restart() at the end of the previous round replaced the instance, so both the
        // pointer and the hook have to be set anew.
        prefs = restart();
        prefs->setIntegerForKey("SANDBOX_COINS", 999);
        prefs->setFlushStepHookForTesting(
            [crashAt](AtomicFile::Step step) { return step != crashAt; });
        EXPECT_FALSE(prefs->flush());
        // The leftover temporary file shows that the flush got as far as writing and was not
        // refused at the start.
        EXPECT_TRUE(std::filesystem::exists(AtomicFile::temporaryPathFor(preferencesPath())));
        EXPECT_EQ(restart()->getIntegerForKey("SANDBOX_COINS"), 100);
    }

    // A torn temporary file left behind is ignored, and the next flush replaces both.
    writeFile("writable/UserDefault.xml.tmp", "<preferences><entry key=\"SANDBOX_COINS\">5");
    prefs = restart();
    EXPECT_EQ(prefs->getIntegerForKey("SANDBOX_COINS"), 100);
    prefs->setIntegerForKey("SANDBOX_COINS", 7);
    // This flush runs on an instance without a hook, so it gets through the rename, which also
    // takes the temporary file away.
    ASSERT_TRUE(prefs->flush());
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::temporaryPathFor(preferencesPath())));
    EXPECT_EQ(restart()->getIntegerForKey("SANDBOX_COINS"), 7);
}

TEST_F(UserDefaultTest, DamagedOrForeignFilesReadAsDefaults) {
    // Made by the real writer, so the truncated case cuts a file in the current format and the
    // same text can later prove that an undamaged file loads.
    const std::string good = PreferencesFile::write({{"SANDBOX_COINS", "123"}, {"b", "true"}});
    struct Case {
        const char* what;
        std::string contents;
        const char* reason;
    };
    // Where a case carries a readable number for SANDBOX_COINS, such as 9, it differs from the
    // default of 500. A reader that salvaged part of a damaged file would therefore be noticed.
    const Case cases[] = {
        {"garbage", "\x89PNG\r\n\x1a\n\x00\x01 not xml at all", "not well-formed"},
        {"empty file", "", "no root element"},
        {"truncated", good.substr(0, good.size() / 2), "not well-formed"},
        {"foreign root",
         "<?xml version=\"1.0\"?><map><int name=\"SANDBOX_COINS\" value=\"9\"/></map>",
         "root element is <map>"},
        {"entry without a key", "<preferences><entry>1</entry></preferences>",
         "unexpected <entry>"},
        {"nested markup", "<preferences><entry key=\"a\"><b/></entry></preferences>",
         "unexpected <entry>"},
        {"deep nesting", "<preferences><a><b><c><d><e>", "nested deeper"},
        {"bad UTF-8", "<preferences><entry key=\"SANDBOX_COINS\">9\xFF</entry></preferences>",
         "invalid token"},
        {"unknown Base64 form",
         "<preferences><entry encoding=\"hex\" key=\"a\">1</entry></preferences>",
         "unexpected <entry>"},
        {"broken Base64",
         "<preferences><entry encoding=\"base64\" key=\"YQ==\">*</entry></preferences>",
         "unexpected <entry>"},
    };
    for (const Case& c : cases) {
        writeFile("writable/UserDefault.xml", c.contents);
        // Starts before restart() to catch what is logged while loading, and is new in each round
        // so that an earlier case's message cannot satisfy this one.
        LogCapture log;
        UserDefault* prefs = restart();
        EXPECT_EQ(prefs->getIntegerForKey("SANDBOX_COINS", 500), 500) << c.what;
        EXPECT_TRUE(log.contains(c.reason)) << c.what << ": " << log.text();
        // The damaged file is moved aside byte for byte, not deleted, and its old path is left
        // free for the next flush.
        EXPECT_EQ(readFile(UserDefault::damagedPathFor(preferencesPath())), c.contents) << c.what;
        EXPECT_FALSE(std::filesystem::exists(preferencesPath())) << c.what;
    }

    // The good file itself reads, and a damaged file is replaced by the next flush.
    writeFile("writable/UserDefault.xml", good);
    EXPECT_EQ(restart()->getIntegerForKey("SANDBOX_COINS"), 123);
    writeFile("writable/UserDefault.xml", "garbage");
    UserDefault* prefs = restart();
    prefs->setBoolForKey("b", true);
    ASSERT_TRUE(prefs->flush());
    EXPECT_TRUE(restart()->getBoolForKey("b"));
}

}  // namespace
}  // namespace engine
