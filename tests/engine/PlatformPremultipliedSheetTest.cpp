#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Image.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "tests/engine/PlatformScreenshotFixture.h"

namespace engine {
namespace {

using testing::colorNear;

// A white disc whose edge fades out, saved as a packer that premultiplies writes it: over a
// white ground it must stay white to the last pixel of its edge.
class PlatformPremultipliedSheet : public testing::ScreenshotFixture {
protected:
    void TearDown() override {
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        std::filesystem::remove_all(folder_);
    }

    Texture2D* loadDisc(bool premultipliedSheet) {
        std::filesystem::create_directories(folder_);
        constexpr int kSide = 32;
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const float distance = std::hypot(x - 15.5f, y - 15.5f);
                const auto alpha = static_cast<std::uint8_t>(
                    std::lround(255.0f * std::clamp((16.0f - distance) / 8.0f, 0.0f, 1.0f)));
                rgba.insert(rgba.end(), {alpha, alpha, alpha, alpha});
            }
        }
        Image disc;
        EXPECT_TRUE(disc.initWithRawData(std::move(rgba), kSide, kSide));
        EXPECT_TRUE(disc.saveToPNG(folder_ + "disc.png"));
        std::ofstream(folder_ + "disc.plist")
            << "<plist><dict><key>frames</key><dict><key>disc</key><dict><key>frame</key>"
               "<string>{{0,0},{32,32}}</string></dict></dict><key>metadata</key><dict>"
               "<key>textureFileName</key><string>disc.png</string><key>premultiplyAlpha</key>"
            << (premultipliedSheet ? "<true/>" : "<false/>") << "</dict></dict></plist>";
        EXPECT_TRUE(
            SpriteFrameCache::getInstance()->addSpriteFramesWithFile(folder_ + "disc.plist"));
        return SpriteFrameCache::getInstance()->spriteFrameByName("disc")->getTexture();
    }

    // The disc drawn over white; the darkest pixel of the frame.
    int darkestOverWhite(Texture2D* disc, const std::string& shot) {
        createTarget(64, 64);
        renderer().beginFrame(Color4B(255, 255, 255, 255));
        renderer().drawQuads(disc, quad(Rect(0, 0, 64, 64)).data(), 1, BlendMode::Normal);
        renderer().endFrame();
        saveShot(shot);
        int darkest = 255;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                darkest = std::min<int>(darkest, pixel(x, y).r);
            }
        }
        return darkest;
    }

    // Other builds run the same test at the same time.
    const std::string folder_ =
        ::testing::TempDir() + "premultiplied-sheet-" + std::to_string(getpid()) + "/";
};

TEST_F(PlatformPremultipliedSheet, EdgesShowNoDarkFringe) {
    EXPECT_GE(darkestOverWhite(loadDisc(true), "premultiplied-sheet"), 253);
}

// The fringe the rule removes: the same file read as straight colour darkens its edge.
TEST_F(PlatformPremultipliedSheet, TheSameFileReadAsStraightColourShowsTheFringe) {
    EXPECT_LT(darkestOverWhite(loadDisc(false), "premultiplied-as-straight"), 200);
}

}  // namespace
}  // namespace engine
