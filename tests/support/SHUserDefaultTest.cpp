/*
 * Checks the typed store that keeps protected values inside the engine's own preferences file. A
 * setter turns its value into text, wraps it with a digest and hands it to engine::UserDefault; a
 * getter verifies the stored text and converts it, or answers with the caller's default. Both
 * singletons outlive a single test, so the fixture points them at a new folder and drops them
 * afterwards. Within a test, restart drops them too, so that later reads come from the file and
 * not from memory.
 */
#include "support/store/SHUserDefault.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "FileText.h"
#include "TempDirectory.h"
#include "engine/core/FileUtils.h"
#include "engine/core/UserDefault.h"
#include "support/store/SHStoredKeys.h"
#include "support/store/SHStoredValue.h"

namespace SHSupports {
namespace {

// The engine's preferences file lives in a fresh writable directory for each test.
class SHUserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder has to be set before the preferences are next opened, and an instance left
        // from earlier would still hold its old values.
        engine::FileUtils::getInstance()->setWritablePath(directory_.path());
        engine::UserDefault::destroyInstance();
    }
    void TearDown() override {
        // The store works on top of the preferences, and they on the file utilities, so they are
        // dropped in that order.
        SHUserDefault::purgeSharedUserDefault();
        engine::UserDefault::destroyInstance();
        engine::FileUtils::destroyInstance();
    }

    // Fetched anew on each use, because restart destroys the instances and would leave a kept
    // pointer dangling.
    static engine::UserDefault* preferences() { return engine::UserDefault::getInstance(); }
    static SHUserDefault* store() { return SHUserDefault::sharedUserDefault(); }
    std::string file() const { return directory_.path() + engine::UserDefault::kFileName; }
    // The value text as it sits in the preferences, verified.
    static std::string storedValue(const char* key) {
        return SHStoredValue::verifiedValue(preferences()->getStringForKey(key));
    }
    // Drops memory and reads the file again, as the next start of the game would.
    static void restart() {
        // No flush here: tests that restart without one rely on the setters' values having reached
        // the file by the time both objects are gone.
        SHUserDefault::purgeSharedUserDefault();
        engine::UserDefault::destroyInstance();
    }

    TempDirectory directory_;
};

TEST_F(SHUserDefaultTest, TypedValuesStoreTheirTextAndReadBack) {
    store()->setBoolForKey("bool", false);
    store()->setIntegerForKey("int", -42);
    store()->setDoubleForKey("double", 1.5);
    store()->setFloatForKey("float", 0.25f);
    store()->setStringForKey("string", "12abc");
    store()->setStringForKey(SHStoredKeys::kDeviceId, "device-77");
    restart();

    EXPECT_EQ(storedValue("bool"), "false");
    EXPECT_EQ(storedValue("int"), "-42");
    // Fractions are written with six decimals, so digits beyond the sixth are lost.
    EXPECT_EQ(storedValue("double"), "1.500000");
    EXPECT_EQ(storedValue("float"), "0.250000");

    EXPECT_FALSE(store()->getBoolForKey("bool", true));
    EXPECT_EQ(store()->getIntegerForKey("int", 5), -42);
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey("double", 9.0), 1.5);
    EXPECT_FLOAT_EQ(store()->getFloatForKey("float", 9.0f), 0.25f);
    EXPECT_EQ(store()->getStringForKey(SHStoredKeys::kDeviceId), "device-77");
    // Typed getters read other values the way the C library does.
    EXPECT_EQ(store()->getIntegerForKey("string", 5), 12);
    // The stored 12abc verifies, so the default 5 is not used; parsing stops at the first letter
    // and gives 12.
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey("string", 5.0), 12.0);
    // A verified text that is not a true value reads as false, even with true as the default.
    EXPECT_FALSE(store()->getBoolForKey("string", true));
    // The stored text is 1.500000, and integer parsing stops at the point.
    EXPECT_EQ(store()->getIntegerForKey("double", 5), 1);
}

TEST_F(SHUserDefaultTest, ProtectedAndPlainValuesShareTheEnginesPreferencesFile) {
    // Coins go in through the engine directly and stay a plain integer, while the device id goes
    // through the store.
    preferences()->setIntegerForKey(SHStoredKeys::kCoins, 640);
    store()->setStringForKey(SHStoredKeys::kDeviceId, "device-77");
    store()->flush();
    const std::string text = readFileText(file());
    // A match at position 0 means that the file begins with the XML header.
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_NE(text.find("key=\"SANDBOX_DEVICE_ID\""), std::string::npos);

    restart();
    EXPECT_EQ(preferences()->getIntegerForKey(SHStoredKeys::kCoins), 640);
    EXPECT_EQ(store()->getStringForKey(SHStoredKeys::kDeviceId), "device-77");
    // Unprotected readers see the stored form, not the value.
    EXPECT_NE(preferences()->getStringForKey(SHStoredKeys::kDeviceId).find("\"CODE\""),
              std::string::npos);
}

TEST_F(SHUserDefaultTest, AnythingUnverifiedReadsAsTheDefault) {
    // Written past the store, this text has no digest and is refused, although the key exists.
    preferences()->setStringForKey("raw", "device-77");
    // An empty value verifies, but it cannot be told from a refused one and gives the default as
    // well.
    store()->setStringForKey("empty", "");
    EXPECT_EQ(store()->getStringForKey("never", "fallback"), "fallback");
    EXPECT_EQ(store()->getStringForKey("raw", "fallback"), "fallback");
    EXPECT_EQ(store()->getStringForKey("empty", "fallback"), "fallback");
    EXPECT_EQ(store()->getIntegerForKey("raw", 3), 3);
    EXPECT_TRUE(store()->getBoolForKey("never", true));
    EXPECT_EQ(store()->getValueForKey(nullptr), "");
}

TEST_F(SHUserDefaultTest, AValueEditedInTheFileReadsAsTheDefault) {
    store()->setIntegerForKey("coins", 120);
    store()->setIntegerForKey("lives", 3);
    store()->flush();

    std::string text = readFileText(file());
    // The value's JSON quotes sit escaped in the XML text: &quot;120&quot;.
    const std::size_t value = text.find("&quot;120&quot;");
    ASSERT_NE(value, std::string::npos);
    // The escaped quote is six characters long, so this is the first digit: 120 becomes 920.
    text[value + 6] = '9';
    ASSERT_TRUE(writeFileText(file(), text));
    // Drops the values in memory so that the edited file is read. The store itself is not purged,
    // so it must fetch its values from the preferences again.
    engine::UserDefault::destroyInstance();

    EXPECT_EQ(store()->getIntegerForKey("coins", -1), -1);
    // Digests are kept per value, so one damaged entry leaves the others readable.
    EXPECT_EQ(store()->getIntegerForKey("lives", -1), 3);
    // The tampered text stays until the next write replaces it.
    EXPECT_NE(preferences()->getStringForKey("coins"), "");
    store()->setIntegerForKey("coins", 7);
    EXPECT_EQ(store()->getIntegerForKey("coins", -1), 7);
}

TEST_F(SHUserDefaultTest, NullKeysAndValuesWriteNothing) {
    store()->setValueForKey(nullptr, "x");
    store()->setValueForKey("key", nullptr);
    store()->setIntegerForKey(nullptr, 3);
    store()->setMapForKey(nullptr, {{1, 2}});
    EXPECT_EQ(preferences()->getStringForKey("key"), "");
    store()->flush();
    engine::UserDefault::destroyInstance();
    // An empty answer alone could also mean a stored empty text. Getting the default back after a
    // reload shows that the key was not written.
    EXPECT_EQ(preferences()->getStringForKey("key", "absent"), "absent");
}

TEST_F(SHUserDefaultTest, DoublesTooLargeForTheStoreAreNotWritten) {
    store()->setDoubleForKey("big", 2.0);
    // 1e39 is beyond the range of a float, so reading it back also shows that doubles do not pass
    // through one.
    store()->setDoubleForKey("big", 1e39);
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey("big"), 1e39);
    // A refused write leaves the former value in place; it neither clears the key nor stores a
    // shortened number. The limit holds for negative values too.
    store()->setDoubleForKey("big", 1e41);
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey("big"), 1e39);
    store()->setDoubleForKey("big", -1e41);
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey("big"), 1e39);
}

TEST_F(SHUserDefaultTest, MapsAddToTheCallersMap) {
    store()->setMapForKey("map", {{3, 7}, {10, 1}});
    restart();
    std::map<int, int> empty;
    store()->getMapForKey("map", empty);
    EXPECT_EQ(empty, (std::map<int, int>{{3, 7}, {10, 1}}));
    std::map<int, int> holding{{3, 9}};
    store()->getMapForKey("map", holding);
    // Key 3 keeps 9, so a caller who wants the saved values exactly must pass an empty map.
    EXPECT_EQ(holding, (std::map<int, int>{{3, 9}, {10, 1}}));

    // A well-formed map, but without the digest wrapper, so it must not be read.
    preferences()->setStringForKey("raw", "{\"1\": 2}");
    std::map<int, int> untouched{{5, 5}};
    store()->getMapForKey("raw", untouched);
    store()->getMapForKey("never", untouched);
    // Here the digest is right and the content is not a map; the caller's entries stay as they
    // are.
    store()->setStringForKey("notAnObject", "[1, 2]");
    store()->getMapForKey("notAnObject", untouched);
    EXPECT_EQ(untouched, (std::map<int, int>{{5, 5}}));
}

TEST_F(SHUserDefaultTest, WeaponGradeKeysFollowTheirPattern) {
    // The weapon's index stands in decimal inside the name. Grades saved under these names would
    // no longer be found if the pattern changed.
    EXPECT_EQ(SHStoredKeys::weaponGradeKey(0), "SANDBOX_WEAPON0_GRADE");
    EXPECT_EQ(SHStoredKeys::weaponGradeKey(3), "SANDBOX_WEAPON3_GRADE");
}

}  // namespace
}  // namespace SHSupports
