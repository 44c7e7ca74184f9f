#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "engine/platform/sdl/SdlServices.h"
#include "engine/ui/LabelTTF.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/RecordingRenderer.h"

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

    // Wherever the label stands, even half a pixel off the grid, the frame must hold the drawn
    // text unchanged at some whole-pixel place near its corner.
    for (const engine::Point at : {engine::Point(10, 10), engine::Point(10.25f, 30.25f)}) {
        SCOPED_TRACE(at.x);
        label_->setPosition(at);
        frames(1);
        int inked = 0, fewestOff = expected.width * expected.height;
        const int left = static_cast<int>(2 * at.x);
        const int top = 640 - static_cast<int>(2 * at.y) - expected.height;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                int off = 0;
                inked = 0;
                for (int y = 0; y < expected.height; ++y) {
                    for (int x = 0; x < expected.width; ++x) {
                        const int alpha =
                            expected
                                .rgba[(static_cast<std::size_t>(y) * expected.width + x) * 4 + 3];
                        // White over black.
                        const int shown = target_->readPixel(left + dx + x, top + dy + y).r;
                        inked += alpha > 128;
                        off += std::abs(shown - alpha) > 8;
                    }
                }
                fewestOff = std::min(fewestOff, off);
            }
        }
        EXPECT_GT(inked, 1000);
        EXPECT_LT(fewestOff, expected.width * expected.height / 200) << "of " << inked << " inked";
    }
}

TEST_F(LabelSharpness, AWindowThatGrowsGetsTheTextDrawnAgainForItsPixels) {
    show(480, 320);
    const engine::Size points = label_->getContentSize();
    const int small = label_->getTexture()->getPixelsWide();
    show(1440, 960);  // full screen at three pixels a point
    EXPECT_NEAR(label_->getTexture()->getPixelsWide(), 3 * small, 6);
    EXPECT_NEAR(label_->getContentSize().width, points.width, 2.0f);
    EXPECT_NEAR(label_->getContentSize().height, points.height, 1.0f);
    // The largest window the program opens is 16384 pixels wide; text stops at eight pixels a
    // point, a 4K screen's scale, rather than asking for a texture fifty times its size.
    engine::RecordingRenderer recorder;
    director().setRenderer(&recorder);
    director().setFrameSize({16384, 10923});
    frames(1);
    EXPECT_NEAR(director().getViewScale(), 16384.0f / 480.0f, 1e-2f);
    EXPECT_NEAR(label_->getTexture()->getPixelsWide(), 8 * small, 16);
    EXPECT_NEAR(label_->getContentSize().width, points.width, 2.0f);
    director().setRenderer(nullptr);
}

// Renderers that take the nearest texel double and drop glyph columns when a texture sits
// half a pixel off the grid, so upright labels are placed on whole pixels of any frame.
TEST_F(LabelSharpness, UprightLabelsLandOnWholePixelsTurnedOnesWhereTheyAre) {
    engine::RecordingRenderer recorder;
    director().setRenderer(&recorder);
    engine::Scene* scene = engine::Scene::create();
    auto* upright = engine::LabelTTF::create("Wave 1", "Helvetica", 17);
    auto* turned = engine::LabelTTF::create("Wave 1", "Helvetica", 17);
    turned->setRotation(30);
    scene->addChild(upright);
    scene->addChild(turned);
    director().runWithScene(scene);
    for (const engine::Size frame : {engine::Size(1136, 640), engine::Size(1000, 700)}) {
        SCOPED_TRACE(frame.width);
        director().setFrameSize(frame);
        director().setDesignResolutionSize(320.0f * 1136 / 640, 320,
                                           engine::ResolutionPolicy::NoBorder);
        upright->setPosition(123.37f, 201.61f);
        turned->setPosition(123.37f, 101.61f);
        frames(1);
        ASSERT_EQ(recorder.draws.size(), 2u);
        const auto onPixels = [&](const engine::Vertex& v) {
            const engine::Point p = director().convertToUI({v.x, v.y});
            return std::abs(p.x - std::round(p.x)) < 1e-2f &&
                   std::abs(p.y - std::round(p.y)) < 1e-2f;
        };
        for (const engine::Vertex& corner : recorder.draws[0].vertices) {
            EXPECT_TRUE(onPixels(corner)) << corner.x << ", " << corner.y;
        }
        // Snapping moves the label by less than half a pixel.
        const engine::Point centre = upright->convertToWorldSpace(
            {upright->getContentSize().width / 2, upright->getContentSize().height / 2});
        const auto& quad = recorder.draws[0].vertices;
        EXPECT_NEAR((quad[0].x + quad[3].x) / 2, centre.x, 0.5f / director().getViewScale());
        EXPECT_NEAR((quad[0].y + quad[3].y) / 2, centre.y, 0.5f / director().getViewScale());
        EXPECT_FALSE(onPixels(recorder.draws[1].vertices[0]));
    }
}

}  // namespace
}  // namespace gravelurk
