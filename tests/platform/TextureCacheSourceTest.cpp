/*
 * Checks when a texture source hands out a shared texture and when it decodes anew, and that input
 * it cannot decode or find gives null. Shared textures live in the TextureCache singleton, so the
 * fixture destroys that after the test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/core/TextureCache.h"
#include "engine/platform/TextureCacheSource.h"
#include "tests/engine/EngineFixture.h"

namespace gravelurk {
namespace {

class TextureCacheSource : public engine::EngineFixture {
protected:
    ~TextureCacheSource() override { engine::TextureCache::destroyInstance(); }
    engine::TextureCacheSource source_;
};

TEST_F(TextureCacheSource, FilesAndKeyedImagesAreDecodedOnceUnkeyedOnesEachTime) {
    engine::Texture2D* file = source_.textureForFile("dian1.png");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->getPixelsWide(), 12);
    // Comparing pointers, not pixels, shows that the second request was answered from the cache.
    EXPECT_EQ(source_.textureForFile("dian1.png"), file);

    std::ifstream in(std::string(GRAVELURK_RESOURCES_DIR) + "/dian2.png", std::ios::binary);
    const std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(in), {}};
    engine::Texture2D* keyed = source_.textureForEncodedImage(png, "spark");
    ASSERT_NE(keyed, nullptr);
    EXPECT_EQ(source_.textureForEncodedImage(png, "spark"), keyed);
    // The source keeps no private store for keyed images: the engine's cache finds the same
    // texture under that key.
    EXPECT_EQ(engine::TextureCache::getInstance()->textureForKey("spark"), keyed);
    engine::Texture2D* loose = source_.textureForEncodedImage(png, "");
    ASSERT_NE(loose, nullptr);
    EXPECT_NE(loose, keyed);
    // Equal pixels in a different object mean that the image was decoded a second time.
    EXPECT_EQ(loose->getPixels(), keyed->getPixels());

    engine::LogCapture quiet;
    EXPECT_EQ(source_.textureForEncodedImage({'n', 'o', 'p', 'e'}, "bad"), nullptr);
    EXPECT_EQ(source_.textureForFile("no-such-picture.png"), nullptr);
}

}  // namespace
}  // namespace gravelurk
