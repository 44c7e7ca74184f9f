/*
 * Saves a login record through the cache as login.json and restores it, then damages the stored
 * bytes to see that a failed restore changes nothing. The fixture points the engine's writable
 * path and the shared cache manager at a temporary directory, so the real file format is tested on
 * disk. Both save and restore find the file through that shared state, which is why the paths must
 * be set before either is called.
 */
#include "server/data/BKLoginDataFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../support/TempDirectory.h"
#include "engine/core/FileUtils.h"
#include "support/cache/SHCacheManager.h"

namespace {

class BKLoginDataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setWritablePath(directory_.path());
        // The cache manager is shared by the whole process, so its path is remembered here and put
        // back in TearDown().
        previousPath_ = cache()->getCachePath();
        cache()->setCachePath(directory_.path());
    }
    void TearDown() override { cache()->setCachePath(previousPath_); }

    static SHSupports::SHCacheManager* cache() {
        return SHSupports::SHCacheManager::shareManager();
    }
    std::string entryPath() const { return cache()->fullFilePathForURL("login.json"); }
    std::string entryBytes() const {
        std::ifstream in(entryPath(), std::ios::binary);
        // A file that can't be opened gives an empty string, not an error.
        return {std::istreambuf_iterator<char>(in), {}};
    }

    TempDirectory directory_;
    std::string previousPath_;
};

TEST_F(BKLoginDataFileTest, SavedDataIsEncipheredAndComesBackInANewRecord) {
    BKDataRcvLogin login;
    login.game.uid = 4242;
    login.game.nick = "Ana";
    login.tapjoy.probability = 0.25f;
    login.charboost.switches = 3;
    ASSERT_TRUE(BKLoginDataFile::save(login));
    // The nickname mustn't be readable in the file, and a length in whole 16-byte blocks fits a
    // block cipher with padding.
    EXPECT_EQ(entryBytes().find("Ana"), std::string::npos);
    EXPECT_EQ(entryBytes().size() % 16, 0u);

    BKDataRcvLogin restored;
    ASSERT_TRUE(BKLoginDataFile::restore(restored));
    EXPECT_EQ(restored.game.uid, 4242u);
    EXPECT_EQ(restored.game.nick, "Ana");
    EXPECT_FLOAT_EQ(restored.tapjoy.probability, 0.25f);
    EXPECT_EQ(restored.charboost.switches, 3u);
}

TEST_F(BKLoginDataFileTest, AMissingOrDamagedFileLeavesTheDefaults) {
    BKDataRcvLogin restored;
    // A marker that differs from the default 0, so the last check shows that none of the three
    // failed restores touched the record.
    restored.game.uid = 1;
    EXPECT_FALSE(BKLoginDataFile::restore(restored));

    BKDataRcvLogin login;
    login.game.uid = 99;
    ASSERT_TRUE(BKLoginDataFile::save(login));
    std::string bytes = entryBytes();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Each byte changes, since the mask isn't zero, but the length stays valid, so the content
        // alone must give the damage away.
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
    }
    // The temporary stream closes at the end of the statement, so the bytes are on disk before
    // restore() reads them.
    std::ofstream(entryPath(), std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_FALSE(BKLoginDataFile::restore(restored));
    // Twenty bytes are one block and four bytes over, a length that no complete file has.
    std::ofstream(entryPath(), std::ios::binary | std::ios::trunc) << bytes.substr(0, 20);
    EXPECT_FALSE(BKLoginDataFile::restore(restored));
    EXPECT_EQ(restored.game.uid, 1u);
}

}  // namespace
