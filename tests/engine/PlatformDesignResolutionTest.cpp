#include <gtest/gtest.h>

#include "engine/platform/DesignResolution.h"
#include "engine/platform/View.h"

namespace engine {
namespace {

TEST(PlatformDesignResolution, KeepsTheHeightAt320AndWidensWithTheWindow) {
    struct Case {
        Size frame;
        float designWidth;
        float scale;
    };
    const Case cases[] = {
        {Size(1024, 768), 426.6667f, 2.4f},     // 4:3
        {Size(1920, 1080), 568.8889f, 3.375f},  // 16:9
        {Size(960, 640), 480.0f, 2.0f},         // 3:2
        {Size(480, 320), 480.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const auto resolution = DesignResolution::fixedHeightNoBorder(c.frame, 320.0f);
        SCOPED_TRACE(c.frame.width);
        EXPECT_NEAR(resolution.getDesignSize().width, c.designWidth, 1e-3f);
        EXPECT_FLOAT_EQ(resolution.getDesignSize().height, 320.0f);
        EXPECT_FLOAT_EQ(resolution.getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(resolution.getScaleY(), c.scale);
        // Nothing is cropped: the visible area is the design area and the viewport the frame.
        EXPECT_NEAR(resolution.getVisibleSize().width, c.designWidth, 1e-3f);
        EXPECT_NEAR(resolution.getVisibleSize().height, 320.0f, 1e-3f);
        EXPECT_NEAR(resolution.getVisibleOrigin().x, 0.0f, 1e-3f);
        EXPECT_NEAR(resolution.getViewport().size.width, c.frame.width, 1e-2f);
        EXPECT_NEAR(resolution.getViewport().origin.x, 0.0f, 1e-2f);
    }
}

TEST(PlatformDesignResolution, NoBorderCropsAFixedDesignAndMapsViewPixels) {
    // A 480 × 320 design on a 4:3 frame is scaled to fill the height and cropped at the sides.
    const auto resolution = DesignResolution::noBorder(Size(1024, 768), Size(480, 320));
    EXPECT_FLOAT_EQ(resolution.getScaleX(), 2.4f);
    EXPECT_NEAR(resolution.getVisibleSize().width, 426.6667f, 1e-3f);
    EXPECT_NEAR(resolution.getVisibleOrigin().x, 26.6667f, 1e-3f);
    EXPECT_NEAR(resolution.getVisibleOrigin().y, 0.0f, 1e-3f);
    EXPECT_NEAR(resolution.getViewport().origin.x, -64.0f, 1e-3f);
    EXPECT_NEAR(resolution.getViewport().size.width, 1152.0f, 1e-3f);

    EXPECT_TRUE(resolution.viewToDesign(Point(0, 0)).fuzzyEquals(Point(26.6667f, 320.0f), 1e-3f));
    EXPECT_TRUE(resolution.viewToDesign(Point(512, 768)).fuzzyEquals(Point(240.0f, 0.0f), 1e-3f));
    const Point back = resolution.designToView(resolution.viewToDesign(Point(100, 200)));
    EXPECT_TRUE(back.fuzzyEquals(Point(100, 200), 1e-3f));
}

TEST(PlatformDesignResolution, AMinimisedWindowKeepsAnIdentityMapping) {
    const auto resolution = DesignResolution::fixedHeightNoBorder(Size(0, 0), 320.0f);
    EXPECT_FLOAT_EQ(resolution.getScaleX(), 1.0f);
    EXPECT_GT(resolution.getVisibleSize().width, 0.0f);
    EXPECT_TRUE(resolution.viewToDesign(Point(10, 10)).fuzzyEquals(Point(10, 310)));
}

TEST(PlatformView, KeepsTheGamesDesignAreaWhenTheWindowIsResized) {
    View view(Size(960, 640));
    EXPECT_FALSE(view.hasDesignResolution());
    EXPECT_FLOAT_EQ(view.getWindowSize().width, 960.0f);  // pixels until the game sets one

    view.setDesignResolutionNoBorder(Size(480, 320));
    view.setFrameSize(Size(1920, 1080));
    EXPECT_FLOAT_EQ(view.getWindowSize().width, 480.0f);
    EXPECT_FLOAT_EQ(view.getWindowSize().height, 320.0f);
    // 16:9 is wider than 3:2: the design area is scaled to the width and cropped at the top and
    // the bottom.
    EXPECT_FLOAT_EQ(view.getResolution().getScaleX(), 4.0f);
    EXPECT_NEAR(view.getVisibleSize().height, 270.0f, 1e-3f);
    EXPECT_NEAR(view.getVisibleOrigin().y, 25.0f, 1e-3f);
    EXPECT_TRUE(view.viewToDesign(Point(960, 540)).fuzzyEquals(Point(240, 160), 1e-3f));
}

}  // namespace
}  // namespace engine
