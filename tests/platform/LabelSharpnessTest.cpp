#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "engine/platform/sdl/SdlServices.h"
#include "engine/ui/LabelTTF.h"
#include "tests/engine/EngineFixture.h"

namespace gravelurk {
namespace {

// A label on a 480 × 320 design area shown in a larger frame, drawn by the software renderer.
class LabelSharpness : public engine::EngineFixture {
protected:
    LabelSharpness() : services_({{}, /*audio=*/false, nullptr}) {}

    void show(int frameWidth, int frameHeight) {
        target_ = engine::SdlOffscreenTarget::create(frameWidth, frameHeight);
        ASSERT_NE(target_, nullptr);
        director().setRenderer(&target_->getRenderer());
        director().setFrameSize({static_cast<float>(frameWidth), static_cast<float>(frameHeight)});
        director().setDesignResolutionSize(480, 320, engine::ResolutionPolicy::ShowAll);
        if (!label_) {
            label_ = engine::LabelTTF::create("Wave 12: 40 zombies", "Helvetica", 20);
            label_->setAnchorPoint({0, 0});
            label_->setPosition(10, 10);
            engine::Scene* scene = engine::Scene::create();
            scene->addChild(label_.get());
            director().runWithScene(scene);
        }
        frames(2);
    }
    ~LabelSharpness() override { director().setRenderer(nullptr); }

    engine::SdlServices services_;
    std::unique_ptr<engine::SdlOffscreenTarget> target_;
    engine::RefPtr<engine::LabelTTF> label_;
};

// At two pixels a point the screen must show the font drawn at 40 pixels, pixel for pixel,
// not a 20-pixel drawing stretched to twice its size.
TEST_F(LabelSharpness, TextIsDrawnAtTheScreensPixelsAndShownOneTexelAPixel) {
    show(960, 640);
    engine::RasterizedText expected;
    engine::TextStyle style;
    style.fontName = "Helvetica";
    style.fontSize = 40;
    ASSERT_TRUE(engine::TextRasterizer::current()->rasterize(label_->getString(), style, expected));
    engine::Texture2D* texture = label_->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), expected.width);
    EXPECT_EQ(texture->getPixelsHigh(), expected.height);
    // Its size in points is what a one-pixel-a-point drawing would have.
    EXPECT_NEAR(label_->getContentSize().width * 2.0f, expected.width, 0.01f);

    // The label's lower-left corner is design (10, 10): frame pixel (20, 620) from the top left.
    const int left = 20, top = 640 - 20 - expected.height;
    int inked = 0, off = 0;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            const int alpha =
                expected.rgba[(static_cast<std::size_t>(y) * expected.width + x) * 4 + 3];
            const int shown = target_->readPixel(left + x, top + y).r;  // white over black
            inked += alpha > 128;
            off += std::abs(shown - alpha) > 8;
        }
    }
    EXPECT_GT(inked, 1000);
    EXPECT_LT(off, expected.width * expected.height / 200) << "of " << inked << " inked pixels";
}

TEST_F(LabelSharpness, AWindowThatGrowsGetsTheTextDrawnAgainForItsPixels) {
    show(480, 320);
    const engine::Size points = label_->getContentSize();
    const int small = label_->getTexture()->getPixelsWide();
    show(1440, 960);  // full screen at three pixels a point
    EXPECT_NEAR(label_->getTexture()->getPixelsWide(), 3 * small, 6);
    EXPECT_NEAR(label_->getContentSize().width, points.width, 2.0f);
    EXPECT_NEAR(label_->getContentSize().height, points.height, 1.0f);
}

}  // namespace
}  // namespace gravelurk
