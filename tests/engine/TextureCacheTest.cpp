/*
 * Checks which texture the cache hands out for file names, callers' keys and unusable input, when
 * it lets textures go, and what a texture works out from its own alpha. The cache tests use
 * ServiceTest, whose fresh folder and fresh singletons let texture counts start at zero. Ownership
 * turns on the autorelease pool: a new texture is held by the pool as well as by the cache until
 * the pool drains. The last two tests leave the cache out and build textures from raw pixels under
 * a pool of their own.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Image.h"
#include "engine/core/Texture2D.h"
#include "tests/engine/ServiceTest.h"

namespace engine {
namespace {

using TextureCacheTest = ServiceTest;

// A relative name is looked up along the search paths, fixtures first, and the full path of the
// same file must lead to the same entry.
TEST_F(TextureCacheTest, OneTexturePerFileWhateverTheNameUsed) {
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* texture = cache->addImage("images/rgba-3x2.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 3);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    Image image;
    ASSERT_TRUE(image.initWithImageFile("images/rgba-3x2.png"));
    EXPECT_EQ(texture->getPixels(), image.getData());

    EXPECT_EQ(cache->addImage(fixtures() + "images/rgba-3x2.png"), texture);
    // Refused although the path would resolve to the file already cached: a name containing ".."
    // is not followed.
    EXPECT_EQ(cache->addImage("images/../images/rgba-3x2.png"), nullptr) << "names stay inside";
    EXPECT_EQ(cache->textureForKey("images/rgba-3x2.png"), texture);
    EXPECT_EQ(cache->textureForKey(fixtures() + "images/rgba-3x2.png"), texture);
    // Shows that neither the full path nor the refused name added an entry.
    EXPECT_EQ(cache->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, TexturesFromImagesLiveUnderTheCallersKey) {
    TextureCache* cache = TextureCache::getInstance();
    Image first;
    // Two rows of two texels at four bytes each. The second image is 4 × 1, so width tells the two
    // apart.
    ASSERT_TRUE(first.initWithRawData(std::vector<std::uint8_t>(2 * 2 * 4, 9), 2, 2));
    Image second;
    ASSERT_TRUE(second.initWithRawData(std::vector<std::uint8_t>(4 * 1 * 4, 7), 4, 1));

    Texture2D* texture = cache->addImage(&first, "0cc175b9c0f1b6a831c399e269772661");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 2);
    // A key already present keeps its texture: the same address gives the same picture.
    EXPECT_EQ(cache->addImage(&second, "0cc175b9c0f1b6a831c399e269772661"), texture);
    EXPECT_EQ(cache->textureForKey("0cc175b9c0f1b6a831c399e269772661"), texture);

    LogCapture log;
    // A null image and an empty key each give null and leave no entry, as the count below
    // confirms.
    EXPECT_EQ(cache->addImage(nullptr, "nothing"), nullptr);
    EXPECT_EQ(cache->addImage(&first, ""), nullptr) << "a texture needs a key";
    EXPECT_EQ(cache->textureForKey("nothing"), nullptr);
    EXPECT_EQ(cache->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, DropsOnlyTexturesNobodyHolds) {
    TextureCache* cache = TextureCache::getInstance();
    // The RefPtr is the one lasting owner outside the cache; the other two textures are held by
    // cache and pool alone.
    const RefPtr<Texture2D> held = cache->addImage("images/rgba-3x2.png");
    ASSERT_NE(cache->addImage("images/palette-2x2.png"), nullptr);
    Image image;
    ASSERT_TRUE(image.initWithRawData(std::vector<std::uint8_t>(4, 1), 1, 1));
    cache->addImage(&image, "by-key");
    ASSERT_EQ(cache->getTextureCount(), 3u);

    // Until the frame's pool drains, a new texture still has an owner besides the cache.
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureCount(), 3u);
    // Draining takes away the pool's hold. The next sweep can then drop the palette and by-key
    // textures, while the one in `held` stays.
    drainPool();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureCount(), 1u);
    EXPECT_EQ(cache->textureForKey("images/rgba-3x2.png"), held.get());
    EXPECT_EQ(cache->textureForKey("images/palette-2x2.png"), nullptr);

    // The sweep dropped this key, so it is entered afresh. Unlike the sweep, removal by key takes
    // no notice of other owners: this texture is still in the pool and the next one is held.
    cache->addImage(&image, "by-key");
    cache->removeTextureForKey("by-key");
    cache->removeTextureForKey("images/rgba-3x2.png");
    EXPECT_EQ(cache->getTextureCount(), 0u);
    EXPECT_EQ(held->getPixelsWide(), 3) << "a holder keeps a removed texture alive";
}

TEST_F(TextureCacheTest, MissingOrUndecodableFilesGiveNoTexture) {
    // Lands in the temporary folder, which is the second search path, so the file is found by its
    // bare name and the failure comes from its content.
    writeFile("fake.png", "GIF89a is not what the name says");
    TextureCache* cache = TextureCache::getInstance();
    LogCapture log;
    EXPECT_EQ(cache->addImage("images/none.png"), nullptr);
    EXPECT_EQ(cache->addImage("fake.png"), nullptr);
    EXPECT_EQ(cache->getTextureCount(), 0u);
    // The log has to name each file, so that a missing picture can be traced.
    EXPECT_TRUE(log.contains("none.png")) << log.text();
    EXPECT_TRUE(log.contains("fake.png")) << log.text();
}

TEST(Texture2DAlpha, FindsTheVisibleBoxAndWhetherEveryTexelIsOpaque) {
    AutoreleasePool pool;
    struct Case {
        std::vector<std::uint8_t> alphas;  // 3 × 2 texels, top row first
        Texture2D::TexelBox box;
        bool opaque;
    };
    // Right and bottom are one past the last visible texel. The 7 at index 4 is column 1 of row 1,
    // giving {1, 1, 2, 2}; the 9 and the 1 sit in opposite corners and stretch the box over all 3
    // × 2 texels. An alpha of 1 already counts as visible.
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, {}, false},
        {{0, 0, 0, 0, 7, 0}, {1, 1, 2, 2}, false},
        {{9, 0, 0, 0, 0, 1}, {0, 0, 3, 2}, false},
        {{255, 255, 255, 255, 255, 255}, {0, 0, 3, 2}, true},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> rgba;
        for (std::uint8_t alpha : c.alphas) {
            // The colour is the same for each texel, so alpha alone decides the result.
            rgba.insert(rgba.end(), {200, 100, 50, alpha});
        }
        const Texture2D* texture = Texture2D::createWithPixels(rgba, 3, 2);
        ASSERT_NE(texture, nullptr);
        const Texture2D::TexelBox& box = texture->getVisibleBox();
        EXPECT_EQ(box.isEmpty(), c.box.isEmpty());
        // For a picture with nothing visible the edges are not compared, just the emptiness.
        if (!c.box.isEmpty()) {
            EXPECT_EQ(std::vector<int>({box.left, box.top, box.right, box.bottom}),
                      std::vector<int>({c.box.left, c.box.top, c.box.right, c.box.bottom}));
        }
        EXPECT_EQ(texture->isOpaque(), c.opaque);
    }
}

TEST(Texture2DAlpha, CutsMostlyTransparentPicturesIntoDisjointSpansHoldingEveryVisibleTexel) {
    AutoreleasePool pool;
    struct Case {
        const char* picture;
        int width, height;
        // Texels that show, as boxes.
        std::vector<Texture2D::TexelBox> shown;
        // Whether the texture is expected to be cut at all; an uncut one returns an empty list.
        bool spans;
    };
    // Three rows expect no cut: one picture with 140 of its 150 rows filled, one of 100 × 100
    // whose specks still stretch the box over all of it, and one with no visible texel.
    const Case cases[] = {
        // Two specks in opposite corners and a ring of dust: the box is the whole picture.
        {"specks and a ring",
         200,
         150,
         {{0, 0, 1, 1},
          {199, 149, 200, 150},
          {60, 40, 140, 44},
          {60, 100, 140, 104},
          {60, 44, 63, 100},
          {137, 44, 140, 100}},
         true},
        // Runs that end on a band's edge and touch across it.
        {"touching bands", 160, 160, {{0, 5, 40, 11}, {3, 11, 9, 30}, {100, 0, 101, 160}}, true},
        {"nearly full", 200, 150, {{0, 0, 200, 140}}, false},
        {"too small to be worth it", 100, 100, {{0, 0, 1, 1}, {99, 99, 100, 100}}, false},
        {"empty", 200, 150, {}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(c.width) * c.height * 4, 0);
        // Returns a reference, so the same helper marks texels here and reads them back in the
        // check below.
        auto alphaAt = [&](int x, int y) -> std::uint8_t& {
            return rgba[(static_cast<std::size_t>(y) * c.width + x) * 4 + 3];
        };
        for (const Texture2D::TexelBox& box : c.shown) {
            for (int y = box.top; y < box.bottom; ++y) {
                for (int x = box.left; x < box.right; ++x) {
                    // The faintest visible alpha, so a span search that skipped faint texels would
                    // fail.
                    alphaAt(x, y) = 1;
                }
            }
        }
        const Texture2D* texture = Texture2D::createWithPixels(rgba, c.width, c.height);
        ASSERT_NE(texture, nullptr);
        const std::vector<Texture2D::TexelBox>& spans = texture->getVisibleSpans();
        ASSERT_EQ(!spans.empty(), c.spans) << c.picture;
        if (spans.empty()) {
            continue;
        }
        int spanTexels = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                // Counts the spans holding this texel, with right and bottom exclusive, so spans
                // that touch at an edge do not both hold it.
                const auto holding = std::count_if(spans.begin(), spans.end(), [&](const auto& s) {
                    return x >= s.left && x < s.right && y >= s.top && y < s.bottom;
                });
                ASSERT_LE(holding, 1) << c.picture << ": spans overlap at " << x << "," << y;
                // Goes one way only: a span may take in transparent texels, but a visible texel
                // must lie in one.
                ASSERT_TRUE(holding == 1 || alphaAt(x, y) == 0)
                    << c.picture << ": " << x << "," << y << " shows outside every span";
                spanTexels += static_cast<int>(holding);
            }
        }
        // The cut has to spare more than half of the visible box. For the specks and ring that box
        // is 200 × 150 = 30000 texels, so the spans together must hold fewer than 15000.
        EXPECT_LT(spanTexels, texture->getVisibleBox().area() / 2) << c.picture;
    }
}

}  // namespace
}  // namespace engine
