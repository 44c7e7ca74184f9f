/*
 * Exercises the file cache from writing an entry to reading it back as bytes, an image or a
 * texture. An entry is a file in the cache directory named by the MD5 digest of its key, stored
 * plain or enciphered according to the last argument of the call. The manager is shared by the
 * whole process, so the fixture points it at a temporary directory and undoes its changes
 * afterwards. Many tests plant damaged, oversized or old files and check that they are reported as
 * results. Textures are also held in a separate cache, which outlives the file they came from.
 */
#include "support/cache/SHCacheManager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FileText.h"
#include "TempDirectory.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Image.h"
#include "engine/core/MessageBox.h"
#include "engine/core/TextureCache.h"
#include "support/SHBuildSecrets.h"
#include "support/codec/SHAES.h"
#include "support/codec/SHMd5.h"

namespace SHSupports {
namespace {

// Gives each test an empty cache directory around the one shared manager.
class SHCacheManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The first use makes the manager in the writable directory; keep that off the home.
        engine::FileUtils::getInstance()->setWritablePath(directory_.path());
        // Read before the path is changed, since TearDown needs the old value.
        previousPath_ = cache()->getCachePath();
        cache()->setCachePath(directory_.path());
    }
    // Runs before directory_ is destroyed, so the manager is off the temporary path by the time
    // that goes. Dropping the texture cache matters too: tests compare its exact texture count and
    // would otherwise see textures left by earlier ones.
    void TearDown() override {
        cache()->setCachePath(previousPath_);
        cache()->setMaxEntryBytes(SHCacheManager::kDefaultMaxEntryBytes);
        engine::TextureCache::destroyInstance();
        engine::AutoreleasePool::current().drain();
    }

    static SHCacheManager* cache() { return SHCacheManager::shareManager(); }
    // Backdates the file's access and modification times, so expiry can be tested without waiting.
    // The entry must already exist, or utime fails.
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
    // The name is appended without a separator, so directory_.path() has to end in a slash.
    EXPECT_TRUE(std::filesystem::is_regular_file(directory_.path() + name));
    EXPECT_EQ(cache()->fullFilePathForURL("login.json"), directory_.path() + name);
    EXPECT_EQ(SHCacheManager::keyForURL("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The response cache keys by a digest already, so its files are digests of digests.
    const std::string url = "http://127.0.0.1:8080/user/login/v1.0";
    EXPECT_EQ(cache()->fullFilePathForURL(SHCacheManager::keyForURL(url)),
              directory_.path() + SHMd5::digestOfString(SHMd5::digestOfString(url)));
}

TEST_F(SHCacheManagerTest, PlainEntriesKeepTheirBytes) {
    // Sixteen bytes with zeros and line-end characters among them, which would expose string
    // handling or text-mode conversion on the way to the file and back.
    const std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    ASSERT_TRUE(cache()->writeDataForKey("http://127.0.0.1/a.png",
                                         reinterpret_cast<const unsigned char*>(bytes.data()),
                                         bytes.size()));
    EXPECT_EQ(cache()->getDataForKey("http://127.0.0.1/a.png"), bytes);
    // The form with an output string appends to it, so a caller that reuses a string must clear it
    // first.
    std::string read = "kept:";
    EXPECT_TRUE(cache()->getDataForKey("http://127.0.0.1/a.png", read, false));
    EXPECT_EQ(read, "kept:" + bytes);

    ASSERT_TRUE(cache()->writeDataForKey("empty", "", false));
    // An empty plain entry reads differently through the two forms: the optional holds an empty
    // string, while the output form returns false as for a miss.
    EXPECT_EQ(cache()->getDataForKey("empty"), "");
    std::string none;
    EXPECT_FALSE(cache()->getDataForKey("empty", none, false));
}

TEST_F(SHCacheManagerTest, EncipheredEntriesRoundTripEveryLength) {
    // Lengths 0 to 49 cross three block boundaries, so both sides of each are covered.
    for (std::size_t length = 0; length <= 49; ++length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            text.push_back(static_cast<char>('a' + i % 26));
        }
        ASSERT_TRUE(cache()->writeDataForKey("login.json", text, true));
        const std::string stored = *cache()->getDataForKey("login.json");
        // Padding adds 1 to 16 bytes: 15 characters are stored as 16 bytes, 16 as 32 and 49 as 64.
        EXPECT_EQ(stored.size(), (length / 16 + 1) * 16) << length;
        // The text must not be readable in the file. Searching for an empty string succeeds at
        // position 0, so length 0 looks for another byte instead.
        EXPECT_EQ(stored.find(text.empty() ? "\x01" : text), std::string::npos) << length;
        std::string read;
        // Unlike an empty plain entry, an enciphered empty text is read successfully, since its
        // file still holds one block.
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
    // Forty characters are stored as 48 bytes, so the damaged copies below are 43, 1 and 53 bytes
    // long, none of them whole blocks.
    const std::string good = *cache()->getDataForKey("login.json");
    for (const std::string& damaged :
         {good.substr(0, good.size() - 5), good.substr(0, 1), good + "extra"}) {
        // Written as plain, so the damaged cipher text reaches the file unchanged and is not
        // enciphered a second time.
        ASSERT_TRUE(cache()->writeDataForKey("login.json", damaged, false));
        std::string read;
        EXPECT_FALSE(cache()->getDataForKey("login.json", read, true)) << damaged.size();
        EXPECT_EQ(read, "");
    }
    // Whole blocks of garbage decipher to at most their own length.
    std::string garbage = good;
    // The length stays at 48, so deciphering goes ahead. This change garbles the first block, and
    // the one to the last byte garbles the block holding the padding count.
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
    // The journal is shared, so notices from earlier tests are cleared before it is expected to be
    // empty.
    engine::MessageBox::clearJournal();
    std::string read;
    EXPECT_FALSE(cache()->getDataForKey("never written").has_value());
    EXPECT_FALSE(cache()->getDataForKey("never written", read, true));
    EXPECT_FALSE(cache()->isDataExistForKey("never written"));
    // A missing entry counts as expired however large the maximum age, so a caller testing expiry
    // alone will fetch it again.
    EXPECT_TRUE(cache()->isDataExpiredForKey("never written", 1000000));
    EXPECT_FALSE(cache()->deleteDataForKey("never written"));
    EXPECT_EQ(cache()->imageForUrl("never written"), nullptr);
    EXPECT_EQ(cache()->texture2DForURL("never written"), nullptr);
    EXPECT_EQ(log.text(), "");
    EXPECT_TRUE(engine::MessageBox::journal().empty());
    EXPECT_TRUE(engine::FileUtils::getInstance()->isPopupNotify()) << "the notice is restored";

    ASSERT_TRUE(cache()->writeDataForKey("k", "v", false));
    EXPECT_TRUE(cache()->isDataExistForKey("k"));
    EXPECT_TRUE(cache()->deleteDataForKey("k"));
    EXPECT_FALSE(cache()->isDataExistForKey("k"));

    // The cache does not create a missing directory: plain and enciphered writes both fail.
    // TearDown puts the path back.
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
    // The entry is about 100 seconds old, so limits of 50 and 94 have passed, while 110 leaves ten
    // seconds for a slow run. The largest 64-bit value must still mean fresh, though adding it to
    // a file time would overflow, and a negative limit means expired.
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

TEST_F(SHCacheManagerTest, DownloadedPicturesBecomeImagesAndOneTexturePerAddress) {
    // The address has no file extension, so the picture's format has to be found from its bytes.
    const std::string url = "http://127.0.0.1:8080/avatars/7/picture";
    const std::string jpeg =
        readFileText(GRAVELURK_FIXTURES_DIR "/engine/images/red-blue-16x8.jpg");
    // readFileText gives an empty string for a file it cannot open, so this catches a missing
    // fixture before it looks like a cache fault.
    ASSERT_FALSE(jpeg.empty());
    ASSERT_TRUE(cache()->writeDataForKey(url, jpeg, false));

    const engine::Image* image = cache()->imageForUrl(url);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 16);
    EXPECT_EQ(image->getHeight(), 8);

    engine::Texture2D* texture = cache()->texture2DForURL(url);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixels(), image->getData());
    // The texture is registered under the digest of the address, not the address itself, so a
    // direct lookup must go through keyForURL.
    EXPECT_EQ(engine::TextureCache::getInstance()->textureForKey(SHCacheManager::keyForURL(url)),
              texture);
    // Built once: the entry is not read again for the rest of the run.
    ASSERT_TRUE(cache()->deleteDataForKey(url));
    EXPECT_EQ(cache()->texture2DForURL(url), texture);
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureCount(), 1u);
}

TEST_F(SHCacheManagerTest, EntriesThatAreNotPicturesGiveNoImage) {
    const std::string png = readFileText(GRAVELURK_FIXTURES_DIR "/engine/images/rgba-3x2.png");
    const engine::LogCapture log;
    // An empty entry, a web page saved in place of a picture, and a PNG cut in half: each is
    // stored successfully, and the failure shows at decoding.
    for (const std::string& bytes :
         {std::string(), std::string("<html>404</html>"), png.substr(0, png.size() / 2)}) {
        ASSERT_TRUE(cache()->writeDataForKey("picture", bytes, false));
        EXPECT_EQ(cache()->imageForUrl("picture"), nullptr) << bytes.size();
        EXPECT_EQ(cache()->texture2DForURL("picture"), nullptr) << bytes.size();
    }
    // A failed decode must not leave a texture registered under the key.
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureCount(), 0u);
}

TEST_F(SHCacheManagerTest, SavedImagesReadBackPixelForPixel) {
    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile(GRAVELURK_FIXTURES_DIR "/engine/images/rgba-3x2.png"));
    ASSERT_TRUE(cache()->saveImageByUrl(&image, "http://127.0.0.1/saved.png"));
    const engine::Image* again = cache()->imageForUrl("http://127.0.0.1/saved.png");
    ASSERT_NE(again, nullptr);
    // Pixels are compared, not file bytes, because saving may encode the picture differently from
    // the fixture.
    EXPECT_EQ(again->getData(), image.getData());

    const engine::LogCapture log;
    const engine::Image empty;
    EXPECT_FALSE(cache()->saveImageByUrl(nullptr, "nothing"));
    // An image that was never initialised is refused like a null one.
    EXPECT_FALSE(cache()->saveImageByUrl(&empty, "nothing"));
    cache()->setCachePath(directory_.path() + "missing/");
    EXPECT_FALSE(cache()->saveImageByUrl(&image, "http://127.0.0.1/saved.png"));
}

TEST_F(SHCacheManagerTest, AWriteReplacesTheEntryWholeAndNeverCutsTheOldOneInPlace) {
    const std::string old(4096, 'o');
    ASSERT_TRUE(cache()->writeDataForKey("login.json", old, true));
    const std::string path = cache()->fullFilePathForURL("login.json");
    // A reader that opened the old entry keeps all of it: the new one is a new file renamed
    // over the name, so no moment exists in which the old bytes are cut short.
    std::ifstream reader(path, std::ios::binary);
    ASSERT_TRUE(cache()->writeDataForKey("login.json", "{\"uid\":2}", true));
    const std::string seenByReader{std::istreambuf_iterator<char>(reader),
                                   std::istreambuf_iterator<char>()};
    EXPECT_EQ(SHAES::decrypt(seenByReader, std::string(SHBuildSecrets::kCacheCipherKey, 32),
                             SHBuildSecrets::kCacheCipherIv),
              old);
    std::string read;
    ASSERT_TRUE(cache()->getDataForKey("login.json", read, true));
    EXPECT_EQ(read, "{\"uid\":2}");

    // A write that cannot finish leaves the entry as it was.
    const engine::LogCapture log;
    // A directory now occupies the temporary name the write uses before renaming, so the write
    // fails before it touches the entry.
    std::filesystem::create_directory(path + ".tmp");
    EXPECT_FALSE(cache()->writeDataForKey("login.json", "{\"uid\":3}", true));
    // Cleared because a read can append to what the string already holds.
    read.clear();
    ASSERT_TRUE(cache()->getDataForKey("login.json", read, true));
    EXPECT_EQ(read, "{\"uid\":2}");
}

TEST_F(SHCacheManagerTest, EntriesOverTheSizeLimitReadAsMissing) {
    // The limit is inclusive: 1024 bytes are read and 1025 are not. It applies on reading, so the
    // oversized writes below still succeed. TearDown restores the default.
    cache()->setMaxEntryBytes(1024);
    const std::string png = readFileText(GRAVELURK_FIXTURES_DIR "/engine/images/rgba-3x2.png");
    ASSERT_LE(png.size(), 1024u);
    ASSERT_TRUE(cache()->writeDataForKey("fits", std::string(1024, 'f'), false));
    EXPECT_EQ(cache()->getDataForKey("fits"), std::string(1024, 'f'));
    // The picture is whole and would fit alone, as asserted above. The added zeros take it over
    // the limit, so imageForUrl must obey the limit too.
    ASSERT_TRUE(cache()->writeDataForKey("picture", png + std::string(1024, '\0'), false));
    ASSERT_TRUE(cache()->writeDataForKey("big", std::string(1025, 'b'), false));
    EXPECT_EQ(cache()->getDataForKey("big"), std::nullopt);
    std::string read;
    EXPECT_FALSE(cache()->getDataForKey("big", read, false));
    EXPECT_EQ(cache()->imageForUrl("picture"), nullptr);
    // A folder where an entry should be is no entry either.
    std::filesystem::create_directory(cache()->fullFilePathForURL("folder"));
    EXPECT_EQ(cache()->getDataForKey("folder"), std::nullopt);
}

}  // namespace
}  // namespace SHSupports
