#include "support/cache/SHCacheManager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "TempDirectory.h"
#include "engine/base/Log.h"
#include "support/SHBuildSecrets.h"
#include "support/codec/SHAES.h"
#include "support/codec/SHMd5.h"
#include "support/files/SHFiles.h"

namespace SHSupports {
namespace {

class SHCacheManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The first use makes the manager in the writable directory; keep that off the home.
        SHFiles::setWritableDirectory(directory_.path());
        previousPath_ = cache()->getCachePath();
        cache()->setCachePath(directory_.path());
    }
    void TearDown() override { cache()->setCachePath(previousPath_); }

    static SHCacheManager* cache() { return SHCacheManager::shareManager(); }
    void setAge(const std::string& key, long seconds) {
        const std::time_t when = std::time(nullptr) - seconds;
        const utimbuf times{when, when};
        ASSERT_EQ(utime(cache()->fullFilePathForURL(key).c_str(), &times), 0);
    }

    TempDirectory directory_;
    std::string previousPath_;
};

TEST_F(SHCacheManagerTest, EntriesAreNamedByTheDigestOfTheirKey) {
    EXPECT_TRUE(cache()->writeDataForKey("login.json", "{}", false));
    const std::string name = SHMd5::digestOfString("login.json");
    EXPECT_TRUE(std::filesystem::is_regular_file(directory_.path() + name));
    EXPECT_EQ(cache()->fullFilePathForURL("login.json"), directory_.path() + name);
    EXPECT_EQ(SHCacheManager::keyForURL("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The response cache keys by a digest already, so its files are digests of digests.
    const std::string url = "http://127.0.0.1:8080/user/login/v1.0";
    EXPECT_EQ(cache()->fullFilePathForURL(SHCacheManager::keyForURL(url)),
              directory_.path() + SHMd5::digestOfString(SHMd5::digestOfString(url)));
}

TEST_F(SHCacheManagerTest, PlainEntriesKeepTheirBytes) {
    const std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    ASSERT_TRUE(cache()->writeDataForKey("http://127.0.0.1/a.png",
                                         reinterpret_cast<const unsigned char*>(bytes.data()),
                                         bytes.size()));
    EXPECT_EQ(cache()->getDataForKey("http://127.0.0.1/a.png"), bytes);
    std::string read = "kept:";
    EXPECT_TRUE(cache()->getDataForKey("http://127.0.0.1/a.png", read, false));
    EXPECT_EQ(read, "kept:" + bytes);

    ASSERT_TRUE(cache()->writeDataForKey("empty", "", false));
    EXPECT_EQ(cache()->getDataForKey("empty"), "");
    std::string none;
    EXPECT_FALSE(cache()->getDataForKey("empty", none, false));
}

TEST_F(SHCacheManagerTest, EncipheredEntriesRoundTripEveryLength) {
    for (std::size_t length = 0; length <= 49; ++length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            text.push_back(static_cast<char>('a' + i % 26));
        }
        ASSERT_TRUE(cache()->writeDataForKey("login.json", text, true));
        const std::string stored = *cache()->getDataForKey("login.json");
        EXPECT_EQ(stored.size(), (length / 16 + 1) * 16) << length;
        EXPECT_EQ(stored.find(text.empty() ? "\x01" : text), std::string::npos) << length;
        std::string read;
        EXPECT_TRUE(cache()->getDataForKey("login.json", read, true)) << length;
        EXPECT_EQ(read, text) << length;
    }
    // The cipher is the build's key and IV.
    ASSERT_TRUE(cache()->writeDataForKey("login.json", "{\"uid\":1}", true));
    EXPECT_EQ(SHAES::decrypt(*cache()->getDataForKey("login.json"),
                             std::string(SHBuildSecrets::kCacheCipherKey, 32),
                             SHBuildSecrets::kCacheCipherIv),
              "{\"uid\":1}");
}

TEST_F(SHCacheManagerTest, DamagedEncipheredEntriesNeverCrash) {
    ASSERT_TRUE(cache()->writeDataForKey("login.json", std::string(40, 'x'), true));
    const std::string good = *cache()->getDataForKey("login.json");
    for (const std::string& damaged :
         {good.substr(0, good.size() - 5), good.substr(0, 1), good + "extra"}) {
        ASSERT_TRUE(cache()->writeDataForKey("login.json", damaged, false));
        std::string read;
        EXPECT_FALSE(cache()->getDataForKey("login.json", read, true)) << damaged.size();
        EXPECT_EQ(read, "");
    }
    // Whole blocks of garbage decipher to at most their own length.
    std::string garbage = good;
    garbage[3] ^= 0x55;
    garbage.back() ^= 0x55;
    ASSERT_TRUE(cache()->writeDataForKey("login.json", garbage, false));
    std::string read;
    EXPECT_TRUE(cache()->getDataForKey("login.json", read, true));
    EXPECT_LE(read.size(), garbage.size());
    EXPECT_NE(read, std::string(40, 'x'));
}

TEST_F(SHCacheManagerTest, MissesAreSilentAndReportedAsResults) {
    const engine::LogCapture log;
    std::string read;
    EXPECT_FALSE(cache()->getDataForKey("never written").has_value());
    EXPECT_FALSE(cache()->getDataForKey("never written", read, true));
    EXPECT_FALSE(cache()->isDataExistForKey("never written"));
    EXPECT_TRUE(cache()->isDataExpiredForKey("never written", 1000000));
    EXPECT_FALSE(cache()->deleteDataForKey("never written"));
    EXPECT_EQ(log.text(), "");

    ASSERT_TRUE(cache()->writeDataForKey("k", "v", false));
    EXPECT_TRUE(cache()->isDataExistForKey("k"));
    EXPECT_TRUE(cache()->deleteDataForKey("k"));
    EXPECT_FALSE(cache()->isDataExistForKey("k"));

    cache()->setCachePath(directory_.path() + "missing/");
    EXPECT_FALSE(cache()->writeDataForKey("k", "v", false));
    EXPECT_FALSE(cache()->writeDataForKey("k", "v", true));
}

TEST_F(SHCacheManagerTest, EntriesExpireByModificationTime) {
    ASSERT_TRUE(cache()->writeDataForKey("old", "v", false));
    setAge("old", 100);
    struct Case {
        long maxAge;
        bool expired;
    };
    for (const Case c : {Case{50, true}, Case{99 - 5, true}, Case{110, false},
                         Case{0x7fffffffffffffffL, false}, Case{-5, true}}) {
        EXPECT_EQ(cache()->isDataExpiredForKey("old", c.maxAge), c.expired) << c.maxAge;
    }
    // Written within this second and a maximum age of 0: still fresh. Retried when the clock
    // ticks over between the write and the test.
    for (;;) {
        const std::time_t before = std::time(nullptr);
        ASSERT_TRUE(cache()->writeDataForKey("new", "v", false));
        const bool expired = cache()->isDataExpiredForKey("new", 0);
        if (std::time(nullptr) == before) {
            EXPECT_FALSE(expired);
            break;
        }
    }
}

}  // namespace
}  // namespace SHSupports
