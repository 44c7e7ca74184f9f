/*
 * Loads sprite sheets, from the fixtures or written on the spot, and checks the frames that
 * SpriteFrameCache builds from them. A sheet passes through the property list reader, then its
 * texture is located and loaded through TextureCache, and then its frames are checked one by one.
 * A bad frame is skipped with a log message, whereas a sheet that yields no frame at all makes the
 * load fail. The caches and the content scale are global, so each test depends on the teardown to
 * reset them.
 */
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/core/ContentScale.h"
#include "engine/core/Image.h"
#include "tests/engine/ServiceTest.h"

namespace engine {
namespace {

class SpriteFrameCacheTest : public ServiceTest {
protected:
    // The scale factor is not among the things the base class resets. Left at 2, it would halve
    // the offsets and sizes that later tests read.
    void TearDown() override {
        setContentScaleFactor(1.0f);
        ServiceTest::TearDown();
    }

    // A one-frame sheet of the given format beside a copy of the fixture texture.
    std::string writeSheet(const std::string& name, int format, const std::string& frame,
                           const std::string& metadataExtra =
                               "<key>textureFileName</key><string>sheet.png</string>") const {
        // The texture is written with every sheet, so a test that expects a load to fail must do
        // so through its metadata, not through a missing sheet.png. The default metadata names
        // this copy; passing metadataExtra replaces that entry entirely. The frame text goes
        // inside the dictionary of a single frame, f.png.
        writeFile("res/sheet.png", readFile(fixtures() + "sheets/sheet.png"));
        return writeFile(
            "res/" + name,
            "<plist version=\"1.0\"><dict><key>frames</key><dict><key>f.png</key><dict>" + frame +
                "</dict></dict><key>metadata</key><dict><key>format</key><integer>" +
                std::to_string(format) + "</integer>" + metadataExtra + "</dict></dict></plist>");
    }
};

// The load succeeds although three of the frames are unusable, because the remaining two are
// enough.
TEST_F(SpriteFrameCacheTest, Format2SheetKeepsRotatedAndTrimmedFramesAndSkipsBadOnes) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    LogCapture log;
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/sheet-format2.plist"));
    EXPECT_EQ(cache->getSpriteFrameCount(), 2u);

    SpriteFrame* hero = cache->spriteFrameByName("hero.png");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getRectInPixels(), Rect(0, 0, 16, 8));
    EXPECT_FALSE(hero->isRotated());
    EXPECT_EQ(hero->getOriginalSize(), Size(16, 8));
    // The same pointer, not an equal copy: the frame shares the texture that the cache holds under
    // this key.
    EXPECT_EQ(hero->getTexture(), TextureCache::getInstance()->textureForKey("sheets/sheet.png"));
    EXPECT_EQ(hero->getTexture()->getPixelsWide(), 64);

    SpriteFrame* gun = cache->spriteFrameByName("gun.png");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->getRectInPixels(), Rect(16, 0, 10, 20));
    EXPECT_TRUE(gun->isRotated());
    // The trimmed frame is 10 x 20 within an original of 14 x 24, and the offset says where the
    // trimmed part lies relative to the centre of the whole.
    EXPECT_EQ(gun->getOffset(), Point(1, -2));
    EXPECT_EQ(gun->getOriginalSize(), Size(14, 24));

    for (const char* skipped : {"bad-rect.png", "outside.png", "rotated-outside.png"}) {
        EXPECT_EQ(cache->spriteFrameByName(skipped), nullptr) << skipped;
        EXPECT_TRUE(log.contains(std::string("frame ") + skipped + " skipped")) << log.text();
    }
    EXPECT_TRUE(log.contains("outside the 64x32 texture")) << log.text();

    // A sheet loaded again adds nothing and keeps the frames it gave.
    EXPECT_TRUE(cache->addSpriteFramesWithFile(fixtures() + "sheets/sheet-format2.plist"));
    // The first load used a relative name and the second a full path, yet both lead to the same
    // sheet. The unchanged pointer shows that the frame was not rebuilt.
    EXPECT_EQ(cache->spriteFrameByName("hero.png"), hero);
}

TEST_F(SpriteFrameCacheTest, Format3SheetReadsAliasesAndTheRealTextureName) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    LogCapture log;
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/sheet-format3.plist"));
    SpriteFrame* walk = cache->spriteFrameByName("zombie_1.png");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->getRectInPixels(), Rect(0, 8, 12, 10));
    EXPECT_EQ(walk->getOffset(), Point(2, 3));
    EXPECT_EQ(walk->getOriginalSize(), Size(20, 16));
    // An alias resolves to the very same object as the real name, not to a second frame.
    EXPECT_EQ(cache->spriteFrameByName("zombie_walk.png"), walk);
    EXPECT_TRUE(cache->spriteFrameByName("zombie_2.png")->isRotated());
    EXPECT_TRUE(log.contains("frame broken.png skipped: not a dictionary")) << log.text();

    // Removal follows the alias too, so the frame also disappears under its real name.
    cache->removeSpriteFrameByName("zombie_walk.png");
    EXPECT_EQ(cache->spriteFrameByName("zombie_1.png"), nullptr) << "an alias names its frame";
}

TEST_F(SpriteFrameCacheTest, OlderFormatsAndTheContentScale) {
    struct Case {
        const char* what;
        int format;
        std::string frame;
    };
    // The three cases describe the same frame in different layouts, so one set of expectations
    // serves them all. Format 0 uses separate numbers, and its negative originalHeight of -12 must
    // count as 12. Format 1 carries a rotated flag that has to be ignored. Format 2 puts spaces
    // inside the braces, which the parser must accept.
    const Case cases[] = {
        {"format 0", 0,
         "<key>x</key><integer>2</integer><key>y</key><integer>4</integer>"
         "<key>width</key><integer>6</integer><key>height</key><integer>8</integer>"
         "<key>offsetX</key><real>1</real><key>offsetY</key><real>-1</real>"
         "<key>originalWidth</key><integer>10</integer><key>originalHeight</key><integer>-12</"
         "integer>"},
        {"format 1", 1,
         "<key>frame</key><string>{{2,4},{6,8}}</string><key>offset</key><string>{1,-1}</string>"
         "<key>sourceSize</key><string>{10,12}</string><key>rotated</key><true/>"},
        {"format 2", 2,
         "<key>frame</key><string>{ { 2, 4 }, { 6, 8 } "
         "}</string><key>offset</key><string>{1,-1}</string>"
         "<key>sourceSize</key><string>{10,12}</string><key>rotated</key><false/>"},
    };
    // With a scale of 2, the offset (1, -1) becomes (0.5, -0.5) and the original size 10 x 12
    // becomes 5 x 6.
    setContentScaleFactor(2.0f);
    for (const Case& c : cases) {
        // Every case writes to the same path, and a sheet that is already loaded adds nothing.
        // Without a fresh cache, the second case would check the first case's frame. The pointer
        // has to be fetched again afterwards for the same reason.
        SpriteFrameCache::destroyInstance();
        const std::string sheet = writeSheet("old.plist", c.format, c.frame);
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        ASSERT_TRUE(cache->addSpriteFramesWithFile(sheet)) << c.what;
        SpriteFrame* frame = cache->spriteFrameByName("f.png");
        ASSERT_NE(frame, nullptr) << c.what;
        // The rectangle stays in texture pixels; offsets and sizes are in points.
        EXPECT_EQ(frame->getRectInPixels(), Rect(2, 4, 6, 8)) << c.what;
        EXPECT_FALSE(frame->isRotated()) << c.what << ": only format 2 and later rotate";
        EXPECT_EQ(frame->getOffset(), Point(0.5f, -0.5f)) << c.what;
        EXPECT_EQ(frame->getOriginalSize(), Size(5, 6)) << c.what;
    }
}

// A texture name from the metadata is tried first, and a name that leads out of the resources is
// cut down to its base name and looked for beside the sheet.
TEST_F(SpriteFrameCacheTest, FindsTheTextureByMetadataOrSiblingButNeverOutsideTheResources) {
    const std::string frame = "<key>frame</key><string>{{0,0},{4,4}}</string>";
    writeFile("outside.png", readFile(fixtures() + "sheets/sheet.png"));
    // Only the res folder is searched from here on, which puts outside.png, one level up, out of
    // the resources although the file exists.
    FileUtils::getInstance()->setSearchPaths({folder() + "res"});
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    LogCapture log;

    // Metadata naming a texture that is not there falls back to the sheet's own name + .png.
    writeSheet("sheet.plist", 2, frame, "<key>textureFileName</key><string>missing.pvr</string>");
    EXPECT_TRUE(cache->addSpriteFramesWithFile("sheet.plist"));

    writeSheet("hostile.plist", 2, frame,
               "<key>textureFileName</key><string>../outside.png</string>");
    // The base name outside.png is not in res, and no hostile.png is there to fall back on, so the
    // load fails.
    EXPECT_FALSE(cache->addSpriteFramesWithFile("hostile.plist"));
    EXPECT_TRUE(log.contains("leaves the resources; looking for outside.png")) << log.text();

    writeSheet("absolute.plist", 2, frame,
               "<key>textureFileName</key><string>" + folder() + "outside.png</string>");
    EXPECT_FALSE(cache->addSpriteFramesWithFile("absolute.plist"));
    // Only sheet.png was loaded; neither refused sheet brought in outside.png on the way.
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 1u);

    // A packer's absolute path from the artist's machine: the base name beside the sheet.
    writeSheet("artist.plist", 2, frame,
               "<key>textureFileName</key><string>/Users/artist/Art/sheet.png</string>");
    // There is no artist.png, so the sheet's own name cannot have found the texture; the base name
    // of the foreign path did.
    EXPECT_TRUE(cache->addSpriteFramesWithFile("artist.plist"));
    EXPECT_TRUE(log.contains("sprite sheet " + folder() + "res/artist.plist: its texture is " +
                             folder() + "res/sheet.png"))
        << log.text();
}

// With no format in the metadata, the keys of each frame decide how it is read, so one sheet can
// mix layouts: textureRect marks the newest, frame the middle one, and x with y the oldest. A
// frame with none of these is skipped, and the other three still load.
TEST_F(SpriteFrameCacheTest, SheetsWithoutAFormatAreReadByTheShapeOfTheirFrames) {
    writeFile("res/sheet.png", readFile(fixtures() + "sheets/sheet.png"));
    const std::string sheet = writeFile(
        "res/shapes.plist",
        "<plist><dict><key>frames</key><dict>"
        "<key>newest.png</key><dict><key>textureRect</key><string>{{0,0},{4,6}}</string>"
        "<key>textureRotated</key><true/><key>spriteOffset</key><string>{1,1}</string></dict>"
        "<key>middle.png</key><dict><key>frame</key><string>{{8,0},{4,4}}</string>"
        "<key>rotated</key><true/></dict>"
        "<key>oldest.png</key><dict><key>x</key><integer>16</integer><key>y</key><integer>0</"
        "integer>"
        "<key>width</key><integer>3</integer><key>height</key><integer>5</integer></dict>"
        "<key>shapeless.png</key><dict><key>rect</key><string>{{0,0},{1,1}}</string></dict>"
        "</dict><key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string>"
        "</dict></dict></plist>");
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    LogCapture log;
    ASSERT_TRUE(cache->addSpriteFramesWithFile(sheet)) << log.text();
    EXPECT_EQ(cache->getSpriteFrameCount(), 3u);
    ASSERT_NE(cache->spriteFrameByName("newest.png"), nullptr);
    EXPECT_TRUE(cache->spriteFrameByName("newest.png")->isRotated());
    EXPECT_EQ(cache->spriteFrameByName("newest.png")->getOffset(), Point(1, 1));
    ASSERT_NE(cache->spriteFrameByName("middle.png"), nullptr);
    // Rotation counts here although the format is not stated, unlike in a sheet that declares
    // format 1.
    EXPECT_TRUE(cache->spriteFrameByName("middle.png")->isRotated());
    ASSERT_NE(cache->spriteFrameByName("oldest.png"), nullptr);
    EXPECT_EQ(cache->spriteFrameByName("oldest.png")->getRectInPixels(), Rect(16, 0, 3, 5));
    EXPECT_TRUE(log.contains("frame shapeless.png skipped: no \"frame\"")) << log.text();
}

TEST_F(SpriteFrameCacheTest, APremultipliedSheetIsDrawnFromStraightColours) {
    // Half-transparent red and a nearly clear white edge, as a packer premultiplies them.
    Image picture;
    // Four RGBA pixels, 2 x 2. They cover half, nearly zero, zero and full alpha.
    ASSERT_TRUE(
        picture.initWithRawData({128, 0, 0, 128, 3, 3, 3, 4, 0, 0, 0, 0, 10, 20, 30, 255}, 2, 2));
    std::filesystem::create_directories(folder() + "res");
    ASSERT_TRUE(picture.saveToPNG(folder() + "res/sheet.png"));
    const std::string frame = "<key>frame</key><string>{{0,0},{2,2}}</string>";
    writeFile("res/premultiplied.plist",
              "<plist><dict><key>frames</key><dict><key>f.png</key><dict>" + frame +
                  "</dict></dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                  "<key>textureFileName</key><string>sheet.png</string>"
                  "<key>premultiplyAlpha</key><true/></dict></dict></plist>");
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        folder() + "res/premultiplied.plist"));
    const std::vector<std::uint8_t>& pixels =
        SpriteFrameCache::getInstance()->spriteFrameByName("f.png")->getTexture()->getPixels();
    // Each colour is divided by its alpha: 128 x 255 / 128 = 255 and 3 x 255 / 4 = 191.25, kept as
    // 191. The clear pixel stays zero, since there is nothing to divide by, and the opaque one is
    // unchanged. Alpha itself is never altered.
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{255, 0, 0, 128, 191, 191, 191, 4, 0, 0, 0, 0, 10,
                                                 20, 30, 255}));
}

TEST_F(SpriteFrameCacheTest, ABinarySheetIsRefusedByName) {
    writeFile("res/sheet.png", readFile(fixtures() + "sheets/sheet.png"));
    // The explicit length makes the string exactly the eight header characters and four more
    // bytes.
    writeFile("res/binary.plist", std::string("bplist00\xd1\x01\x02\x55", 12));
    LogCapture log;
    EXPECT_FALSE(
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(folder() + "res/binary.plist"));
    EXPECT_TRUE(log.contains("binary property list: not supported")) << log.text();
}

TEST_F(SpriteFrameCacheTest, BrokenSheetsAddNothing) {
    // With a usable texture in place, a load cannot fail for want of one, so the reason logged
    // must come from the sheet itself.
    writeFile("res/sheet.png", readFile(fixtures() + "sheets/sheet.png"));
    writeFile("res/no-frames.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>");
    writeFile("res/garbage.plist", "<plist><dict><key>frames</key>");
    writeFile("res/sheet-format7.plist",
              "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>format</key>"
              "<integer>7</integer><key>textureFileName</key><string>sheet.png</string></dict>"
              "</dict></plist>");
    writeFile("res/empty-frames.plist",
              "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>format</key>"
              "<integer>2</integer><key>textureFileName</key><string>sheet.png</string></dict>"
              "</dict></plist>");
    struct Case {
        const char* sheet;
        const char* reason;
    };
    const Case cases[] = {
        {"res/none.plist", "no such file"},
        {"res/no-frames.plist", "no \"frames\" dictionary"},
        {"res/garbage.plist", "not well-formed"},
        {"res/sheet-format7.plist", "unknown format 7"},
        {"res/empty-frames.plist", "no usable frame"},
    };
    // The cache is shared by all the cases, so the count after the loop covers anything that a
    // failed load might have left behind.
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(c.sheet)) << c.sheet;
        EXPECT_TRUE(log.contains(c.reason)) << c.sheet << ": " << log.text();
    }
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, DropsUnusedFramesAndSheetsCanBeLoadedAgain) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/sheet-format2.plist"));
    // This reference is what makes gun.png count as used.
    const RefPtr<SpriteFrame> held = cache->spriteFrameByName("gun.png");
    // Frames still waiting in the autorelease pool carry an extra reference. Draining it first
    // leaves hero.png with no holder but the cache, so the next call can drop it.
    drainPool();
    cache->removeUnusedSpriteFrames();
    EXPECT_EQ(cache->getSpriteFrameCount(), 1u);
    EXPECT_EQ(cache->spriteFrameByName("gun.png"), held.get());

    // Removal by file takes the frame out of the cache even though the test still holds it.
    cache->removeSpriteFramesFromFile("sheets/sheet-format2.plist");
    LogCapture log;
    EXPECT_EQ(cache->spriteFrameByName("gun.png"), nullptr);
    EXPECT_TRUE(log.contains("gun.png")) << log.text();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheets/sheet-format2.plist"));
    EXPECT_EQ(cache->getSpriteFrameCount(), 2u);
    // The old frame is still alive through held, so its address cannot have been reused; a
    // different pointer therefore proves that the frame was built anew.
    EXPECT_NE(cache->spriteFrameByName("gun.png"), held.get());
}

}  // namespace
}  // namespace engine
