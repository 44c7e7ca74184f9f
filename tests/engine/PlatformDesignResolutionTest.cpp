#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/PlatformScreenshotFixture.h"

namespace engine {
namespace {

// The game's start-up rule on real frames: 320 points high, as wide as the window's shape, no
// border. The design area must then cover the frame exactly, edge pixel to edge pixel.
class PlatformDesignResolution : public EngineFixture {};

TEST_F(PlatformDesignResolution, AFrameOfAnyShapeIsCoveredBy320PointsOfHeight) {
    struct Case {
        int width, height;
        float designWidth;
    };
    const Case cases[] = {
        {1024, 768, 426.6667f},   // 4:3
        {1920, 1080, 568.8889f},  // 16:9
        {480, 320, 480.0f},
    };
    const Color4B red(255, 0, 0, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        auto target = SdlOffscreenTarget::create(c.width, c.height);
        ASSERT_NE(target, nullptr);
        director().setRenderer(&target->getRenderer());
        director().setFrameSize(Size(static_cast<float>(c.width), static_cast<float>(c.height)));
        const float width = 320.0f * static_cast<float>(c.width) / static_cast<float>(c.height);
        director().setDesignResolutionSize(width, 320.0f, ResolutionPolicy::NoBorder);
        EXPECT_NEAR(director().getWinSize().width, c.designWidth, 1e-3f);
        EXPECT_NEAR(director().getVisibleSize().width, c.designWidth, 1e-3f);
        EXPECT_NEAR(director().getVisibleSize().height, 320.0f, 1e-3f);

        SdlRenderer& renderer = target->getRenderer();
        renderer.beginFrame(Color4B(0, 0, 0, 255));
        renderer.drawQuads(nullptr,
                           testing::ScreenshotFixture::quad(Rect(0, 0, width, 320), red).data(), 1,
                           BlendMode::Normal);
        for (const auto& [x, y] :
             {std::pair{0, 0}, {c.width - 1, 0}, {0, c.height - 1}, {c.width - 1, c.height - 1}}) {
            EXPECT_TRUE(testing::colorNear(target->readPixel(x, y), red)) << x << ", " << y;
        }
        // A point in the middle of the design area is in the middle of the frame.
        const Point middle = director().convertToUI(Point(width / 2.0f, 160.0f));
        EXPECT_NEAR(middle.x, c.width / 2.0f, 1e-2f);
        EXPECT_NEAR(middle.y, c.height / 2.0f, 1e-2f);
        director().setRenderer(nullptr);
    }
}

}  // namespace
}  // namespace engine
