/*
 * Tests turning PNG and JPEG data into RGBA pixels, refusing bad input, and writing pixels back as
 * PNG. Good pictures are compared pixel by pixel through pixelAt. For the failures, intact fixture
 * files are read as raw bytes, then cut or patched, and the image must stay empty while the log
 * names the reason. The texture cache is tested on top of that, as repeated requests for a damaged
 * picture must be reported once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Image.h"
#include "engine/core/TextureCache.h"
#include "tests/engine/ServiceTest.h"

namespace engine {
namespace {

using ImageTest = ServiceTest;

// Pixels take four bytes each, in rows from the top without padding. In an image 3 wide, pixel (2,
// 1) starts at (1 * 3 + 2) * 4 = 20. Nothing is checked here, so the coordinates must lie inside a
// decoded image.
std::vector<std::uint8_t> pixelAt(const Image& image, int x, int y) {
    const auto& data = image.getData();
    const std::size_t at = (static_cast<std::size_t>(y) * image.getWidth() + x) * 4;
    return {data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at) + 4};
}

using Pixel = std::vector<std::uint8_t>;

TEST_F(ImageTest, DecodesPngToStraightRgbaRowsTopDown) {
    Image image;
    ASSERT_TRUE(image.initWithImageFile("images/rgba-3x2.png"));
    EXPECT_EQ(image.getWidth(), 3);
    EXPECT_EQ(image.getHeight(), 2);
    ASSERT_EQ(image.getData().size(), 3u * 2u * 4u);
    EXPECT_EQ(pixelAt(image, 0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(image, 1, 0), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(image, 2, 0), (Pixel{0, 0, 255, 255}));
    // Half-transparent white keeps its full 255 in each colour. Colours multiplied by alpha would
    // read 128 here, and the pixel (10, 20, 30, 40) would change too.
    EXPECT_EQ(pixelAt(image, 0, 1), (Pixel{255, 255, 255, 128}));
    EXPECT_EQ(pixelAt(image, 1, 1), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(pixelAt(image, 2, 1), (Pixel{10, 20, 30, 40}));
}

TEST_F(ImageTest, PalettePngKeepsItsTransparency) {
    Image image;
    ASSERT_TRUE(image.initWithImageFile("images/palette-2x2.png"));
    EXPECT_EQ(pixelAt(image, 0, 0), (Pixel{200, 100, 50, 255}));
    // The alpha of a palette entry must reach each pixel that uses the entry.
    EXPECT_EQ(pixelAt(image, 1, 0), (Pixel{0, 0, 255, 64}));
    EXPECT_EQ(pixelAt(image, 0, 1), (Pixel{0, 0, 255, 64}));
}

TEST_F(ImageTest, DecodesJpegFromMemory) {
    const std::vector<std::uint8_t> bytes =
        FileUtils::getInstance()->getDataFromFile("images/red-blue-16x8.jpg");
    Image* image = Image::createWithData(bytes.data(), bytes.size());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 16);
    EXPECT_EQ(image->getHeight(), 8);
    // JPEG is lossy, so the samples lie well inside each half and are compared with bounds instead
    // of exact values. The format has no alpha, so opaque 255 is filled in.
    const Pixel left = pixelAt(*image, 2, 4);
    const Pixel right = pixelAt(*image, 13, 4);
    EXPECT_GT(left[0], 200);
    EXPECT_LT(left[2], 60);
    EXPECT_LT(right[0], 60);
    EXPECT_GT(right[2], 200);
    EXPECT_EQ(left[3], 255);
}

TEST_F(ImageTest, BadDataFailsWithAReason) {
    const std::string png = readFile(fixtures() + "images/rgba-3x2.png");
    const std::string jpeg = readFile(fixtures() + "images/red-blue-16x8.jpg");
    // As print tools save pictures; the decoder would hand its inks back as colours.
    const std::string cmykJpeg = readFile(fixtures() + "images/cmyk-16x8.jpg");
    std::string corrupt = png;
    // The signature and header chunk of a PNG fill its first 33 bytes, so this damage leaves the
    // size readable and makes the decoding itself fail.
    corrupt[40] = static_cast<char>(corrupt[40] ^ 0x55);
    // Headers that claim 60000 × 60000 pixels in a file of a few bytes.
    std::string hugePng = png;
    // Width and height are big-endian numbers at offsets 16 and 20, after the signature, the chunk
    // length and the chunk type; 0xEA60 is 60000. At four bytes a pixel that would need 14.4 GB,
    // so it has to be refused before memory is allocated. The length 8 keeps the NULs of the
    // literal.
    hugePng.replace(16, 8, std::string("\0\0\xEA\x60\0\0\xEA\x60", 8));
    // Cut inside a chunk that comes before the pixels: SDL_image's reader once spun on it.
    const std::string cutInAChunk = png.substr(0, 33) + std::string("\0\0\0\x07tIME", 8);
    std::string hugeJpeg = jpeg;
    const std::size_t startOfFrame = hugeJpeg.find("\xFF\xC0");
    // Without this check a failed search would go unnoticed: npos + 5 wraps round to 4 and the
    // wrong bytes would be patched.
    ASSERT_NE(startOfFrame, std::string::npos);
    // After the two marker bytes come two of length and one of precision, so height and width
    // start at offset 5.
    hugeJpeg.replace(startOfFrame + 5, 4, "\xEA\x60\xEA\x60");
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // Each reason is a part of the expected log text. A PNG closes with a 12-byte end chunk, so
    // cutting 12 bytes removes just that chunk, and cutting 20 reaches into the one before it.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"text", "not an image at all", "neither PNG nor JPEG"},
        {"bitmap", "BM\x3e\0\0\0\0\0\0\0\x36\0\0\0", "neither PNG nor JPEG"},
        {"half a PNG", png.substr(0, png.size() / 2), "not decoded"},
        {"PNG signature only", png.substr(0, 20), "neither PNG nor JPEG"},
        {"damaged PNG", corrupt, "not decoded"},
        {"PNG without its end chunk", png.substr(0, png.size() - 12), "the file ends early"},
        {"PNG cut in its pixels", png.substr(0, png.size() - 20), "the file ends early"},
        {"PNG cut in a chunk before its pixels", cutInAChunk, "the file ends early"},
        {"JPEG start only", jpeg.substr(0, 30), "truncated"},
        {"JPEG cut in its scan", jpeg.substr(0, jpeg.size() * 2 / 3), "the JPEG is truncated"},
        {"forged PNG size", hugePng, "60000x60000 pixels are more"},
        {"forged JPEG size", hugeJpeg, "60000x60000 pixels are more"},
        {"CMYK JPEG", cmykJpeg, "it is a CMYK JPEG"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the reason logged for an earlier one from satisfying
        // this check.
        LogCapture log;
        Image image;
        EXPECT_FALSE(image.initWithImageData(reinterpret_cast<const std::uint8_t*>(c.bytes.data()),
                                             c.bytes.size()))
            << c.what;
        // A failed load must leave no size and no partial pixels that a caller could go on to
        // draw.
        EXPECT_EQ(image.getWidth(), 0) << c.what;
        EXPECT_TRUE(image.getData().empty()) << c.what;
        EXPECT_TRUE(log.contains(c.reason)) << c.what << ": " << log.text();
    }
    LogCapture log;
    EXPECT_EQ(Image::createWithFile("images/none.png"), nullptr);
    EXPECT_TRUE(log.contains("none.png")) << log.text();
}

// A background cut short in a download or a copy: named once in the log however often it is
// asked for, and never drawn half grey.
TEST_F(ImageTest, ADamagedPictureIsLoggedByNameOnce) {
    const std::string jpeg = readFile(fixtures() + "images/red-blue-16x8.jpg");
    const std::string png = readFile(fixtures() + "images/rgba-3x2.png");
    // Only the tail is lost, so the header still identifies the format and the size, and the
    // damage shows only further in.
    writeFile("res/background.jpg", jpeg.substr(0, jpeg.size() - 40));
    writeFile("res/button.png", png.substr(0, png.size() - 20));
    FileUtils::getInstance()->setSearchPaths({folder() + "res"});
    for (const std::string name : {"background.jpg", "button.png"}) {
        LogCapture log;
        // The decoders themselves print nothing beside that line.
        ::testing::internal::CaptureStderr();
        // Repeated requests return null each time but must not log again, so the failure has to be
        // remembered.
        for (int attempt = 0; attempt < 3; ++attempt) {
            EXPECT_EQ(TextureCache::getInstance()->addImage(name), nullptr) << name;
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << name;
        const std::string line = "image " + folder() + "res/" + name + " not loaded";
        EXPECT_TRUE(log.contains(line)) << log.text();
        // The first line break is the last character, so there is exactly one line. An empty log
        // would pass as well, since both sides become npos; the check above rules that out.
        EXPECT_EQ(log.text().find('\n'), log.text().size() - 1) << log.text();
    }
}

TEST_F(ImageTest, SavedPngDecodesToTheSamePixels) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 5 * 3; ++i) {
        // Red rises in steps of 17 and alpha falls from 255 to 129 without wrapping, so no two
        // pixels are alike and swapped rows, columns or channels would show.
        pixels.insert(pixels.end(), {static_cast<std::uint8_t>(i * 17), 3, 200,
                                     static_cast<std::uint8_t>(255 - i * 9)});
    }
    Image original;
    ASSERT_TRUE(original.initWithRawData(pixels, 5, 3));
    const std::string path = folder() + "shot.png";
    ASSERT_TRUE(original.saveToPNG(path));
    Image copy;
    ASSERT_TRUE(copy.initWithImageFile(path));
    EXPECT_EQ(copy.getWidth(), 5);
    EXPECT_EQ(copy.getHeight(), 3);
    EXPECT_EQ(copy.getData(), pixels);

    LogCapture log;
    // An image without pixels cannot be saved, a missing folder is not created, and three bytes
    // are too few for one RGBA pixel.
    EXPECT_FALSE(Image().saveToPNG(folder() + "empty.png"));
    EXPECT_FALSE(original.saveToPNG(folder() + "no/such/folder/shot.png"));
    EXPECT_FALSE(Image().initWithRawData({1, 2, 3}, 1, 1));
}

}  // namespace
}  // namespace engine
