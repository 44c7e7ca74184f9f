/*
 * Checks how a layout designed for 480 × 320 is scaled and placed in windows of other shapes, and
 * how touches are turned into a node's own points. The arithmetic is tested first with the window
 * passed in. Engine layers are then placed using the director's window and compared with the same
 * arithmetic, so the later tests depend on the frame and design resolution being set before a
 * layer is placed. Two helper classes offer overlapping functions, and both are held to the same
 * results.
 */
#include "support/layout/SHUtility.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/base/RefPtr.h"
#include "engine/core/Layer.h"
#include "engine/core/Touch.h"
#include "support/layout/SHUtilities.h"
#include "tests/engine/EngineFixture.h"

namespace SHSupports {
namespace {

using engine::Point;
using engine::Size;

const Size kDesign(480.0f, 320.0f);
// The design resolution keeps the height at 320, so the window's width follows its shape.
const Size kFourThree(320.0f * 4.0f / 3.0f, 320.0f);
// Same shape as the design: both scales are 1 and no space is left over.
const Size kThreeTwo(480.0f, 320.0f);
// About 568.89 wide, so the spare room is at the sides.
const Size kSixteenNine(320.0f * 16.0f / 9.0f, 320.0f);

TEST(SHUtility, FitAndFillScalesOnCommonWindowShapes) {
    struct Case {
        Size window;
        float fit;
        float fill;
    };
    // Fit is the smaller of the two ratios and fill the larger. For 1024 × 768 the ratios are 1024
    // / 480 = 2.133 and 768 / 320 = 2.4, so the fitted layout leaves height unused and the filling
    // one overflows in width.
    for (const Case& c : {Case{kFourThree, 426.6667f / 480.0f, 1.0f}, Case{kThreeTwo, 1.0f, 1.0f},
                          Case{kSixteenNine, 1.0f, 568.8889f / 480.0f},
                          Case{Size(1024.0f, 768.0f), 1024.0f / 480.0f, 768.0f / 320.0f}}) {
        EXPECT_NEAR(SHUtility::calculateFitScaleTimes(kDesign, c.window), c.fit, 1e-4f)
            << c.window.width;
        EXPECT_NEAR(SHUtility::calculateFillScaleTimes(kDesign, c.window), c.fill, 1e-4f)
            << c.window.width;
    }
}

TEST(SHUtility, PlacesTheFittedLayoutAtItsEdgeOrCorner) {
    struct Case {
        SHLayerAlignment alignment;
        Size window;
        Point position;
    };
    // 4:3 leaves 35.56 points of height spare; 16:9 leaves 88.89 points of width.
    const float spareHeight = 320.0f - 320.0f * (426.6667f / 480.0f);
    const float spareWidth = 568.8889f - 480.0f;
    // An alignment matters only on the axis with room to spare. At 4:3 the width is used up, so
    // left, middle and right give x = 0; at 16:9 the height is used up, so top and bottom give y =
    // 0.
    const Case cases[] = {
        {SHLayerAlignment::Center, kFourThree, {0.0f, spareHeight / 2}},
        {SHLayerAlignment::Center, kThreeTwo, {0.0f, 0.0f}},
        {SHLayerAlignment::Center, kSixteenNine, {spareWidth / 2, 0.0f}},
        {SHLayerAlignment::LeftBottom, kFourThree, {0.0f, 0.0f}},
        {SHLayerAlignment::LeftBottom, kSixteenNine, {0.0f, 0.0f}},
        {SHLayerAlignment::LeftTop, kFourThree, {0.0f, spareHeight}},
        {SHLayerAlignment::LeftTop, kSixteenNine, {0.0f, 0.0f}},
        {SHLayerAlignment::RightBottom, kFourThree, {0.0f, 0.0f}},
        {SHLayerAlignment::RightBottom, kSixteenNine, {spareWidth, 0.0f}},
        {SHLayerAlignment::RightTop, kFourThree, {0.0f, spareHeight}},
        {SHLayerAlignment::RightTop, kSixteenNine, {spareWidth, 0.0f}},
        {SHLayerAlignment::MiddleBottom, kSixteenNine, {spareWidth / 2, 0.0f}},
        {SHLayerAlignment::MiddleTop, kFourThree, {0.0f, spareHeight}},
        {SHLayerAlignment::MiddleTop, kSixteenNine, {spareWidth / 2, 0.0f}},
    };
    for (const Case& c : cases) {
        const SHLayerPlacement placement = SHUtility::placement(c.alignment, kDesign, c.window);
        const auto index = static_cast<int>(c.alignment);
        EXPECT_FLOAT_EQ(placement.scale, SHUtility::calculateFitScaleTimes(kDesign, c.window));
        // The position is where the layout's lower-left corner belongs, also for the centred case,
        // whose anchor is the middle.
        EXPECT_TRUE(placement.position.fuzzyEquals(c.position, 1e-3f))
            << index << " at " << c.window.width << ": " << placement.position.x << ", "
            << placement.position.y;
        // Only the centred placement uses a middle anchor; the edges and corners use the origin.
        const Point anchor = c.alignment == SHLayerAlignment::Center ? Point(0.5f, 0.5f) : Point();
        EXPECT_EQ(placement.anchorPoint, anchor) << index;
    }
}

using LayerPlacementTest = engine::EngineFixture;

// The game sets a design resolution 320 high whose width follows the window; real layers get
// the placement of that window.
TEST_F(LayerPlacementTest, LayersAreFittedToTheDirectorsWindow) {
    struct Case {
        Size frame;
        Size window;
    };
    // Each frame is given in pixels and paired with the window in points that it should produce,
    // for example 320 × 1024 / 768 = 426.67 wide.
    for (const Case& c :
         {Case{Size(1024.0f, 768.0f), kFourThree}, Case{Size(960.0f, 640.0f), kThreeTwo},
          Case{Size(1920.0f, 1080.0f), kSixteenNine}}) {
        director().setFrameSize(c.frame);
        // Width and height keep the frame's proportions, so NoBorder has nothing to crop and the
        // visible window equals the design resolution.
        director().setDesignResolutionSize(320.0f * c.frame.width / c.frame.height, 320.0f,
                                           engine::ResolutionPolicy::NoBorder);
        // Without a window argument the function takes the director's, which must agree with the
        // window worked out by hand.
        EXPECT_NEAR(SHUtility::calculateFitScaleTimes(kDesign),
                    SHUtility::calculateFitScaleTimes(kDesign, c.window), 1e-5f);
        EXPECT_NEAR(SHUtility::calculateFillScaleTimes(kDesign),
                    SHUtility::calculateFillScaleTimes(kDesign, c.window), 1e-5f);
        // Compared exactly, since both classes should do the very same calculation and not merely
        // a similar one.
        EXPECT_EQ(SHUtilities::calculateFitScaleTimes(kDesign),
                  SHUtility::calculateFitScaleTimes(kDesign));
        EXPECT_EQ(SHUtilities::calculateFillScaleTimes(kDesign),
                  SHUtility::calculateFillScaleTimes(kDesign));
        using Place = void (*)(engine::Node*, const Size&);
        // Pairs each placing function with the alignment it must produce. Centring appears twice
        // because both classes offer it.
        const std::pair<SHLayerAlignment, Place> operations[] = {
            {SHLayerAlignment::Center, &SHUtility::scaleLayerToCenter},
            {SHLayerAlignment::Center, &SHUtilities::scaleLayerToCenter},
            {SHLayerAlignment::MiddleTop, &SHUtility::scaleLayerToMiddleTop},
            {SHLayerAlignment::MiddleBottom, &SHUtility::scaleLayerToMiddleBottom},
            {SHLayerAlignment::LeftTop, &SHUtilities::scaleLayerToLeftTop},
            {SHLayerAlignment::LeftBottom, &SHUtilities::scaleLayerToLeftbottom},
            {SHLayerAlignment::RightTop, &SHUtilities::scaleLayerToRightTop},
            {SHLayerAlignment::RightBottom, &SHUtilities::scaleLayerToRightbottom},
        };
        for (const auto& [alignment, place] : operations) {
            const engine::RefPtr<engine::Layer> layer(engine::Layer::create());
            place(layer.get(), kDesign);
            // Computed from the expected window and not from the director, so a layer placed from
            // a wrong window shows up here.
            const SHLayerPlacement expected = SHUtility::placement(alignment, kDesign, c.window);
            EXPECT_NEAR(layer->getScale(), expected.scale, 1e-5f);
            // The scale has to be the same on both axes, or the layout would be distorted.
            EXPECT_FLOAT_EQ(layer->getScaleY(), layer->getScale());
            EXPECT_EQ(layer->getAnchorPoint(), expected.anchorPoint);
            // Where the layout's lower-left corner lands is what the placement promises.
            EXPECT_TRUE(layer->convertToWorldSpace(Point()).fuzzyEquals(expected.position, 1e-2f))
                << static_cast<int>(alignment) << " at " << c.frame.width;
        }
        // A centred layout sits in the middle of the window, all of it inside.
        for (const bool layerLike : {true, false}) {
            const engine::RefPtr<engine::Node> node(
                layerLike ? static_cast<engine::Node*>(engine::Layer::create())
                          : engine::Node::create());
            // Deliberately not the design size: the anchor is a fraction of the node's content
            // size, so centring must still work when the two sizes differ.
            node->setContentSize(Size(100.0f, 40.0f));
            SHUtility::scaleLayerToCenter(node.get(), kDesign);
            // The centre of the design, (240, 160), has to land on the centre of the window
            // whatever the node's own size.
            EXPECT_TRUE(node->convertToWorldSpace(Point(240.0f, 160.0f))
                            .fuzzyEquals(Point(c.window.width / 2, c.window.height / 2), 1e-2f))
                << c.frame.width << (layerLike ? " layer" : " node");
            // The design's upper-right corner. As the centre is in the middle, the opposite corner
            // lies inside whenever this one does.
            const Point top = node->convertToWorldSpace(Point(480.0f, 320.0f));
            EXPECT_LE(top.x, c.window.width + 1e-2f) << c.frame.width;
            EXPECT_LE(top.y, c.window.height + 1e-2f) << c.frame.width;
        }
    }
    // A null node is ignored; the line passes by not crashing.
    SHUtility::scaleLayerToCenter(nullptr, kDesign);
}

TEST_F(LayerPlacementTest, TouchesAreFoundInTheNodesOwnPoints) {
    // Twice the design size: every window pixel is half a design point.
    director().setFrameSize(Size(960.0f, 640.0f));
    director().setDesignResolutionSize(480.0f, 320.0f, engine::ResolutionPolicy::NoBorder);
    const engine::RefPtr<engine::Node> node(engine::Node::create());
    // Offset and scale are both set, so that skipping either one in the conversion gives a wrong
    // point.
    node->setPosition(100.0f, 50.0f);
    node->setScale(2.0f);
    const engine::RefPtr<engine::Touch> touch(engine::Touch::create(1));
    // Pixel (300, 340) from the top left is design point (150, 150).
    touch->setTouchInfo(Point(300.0f, 340.0f), Point(150.0f, 150.0f));
    const engine::RefPtr<engine::Touch> other(engine::Touch::create(2));
    // Pixels count down from the top and points up from the bottom, so pixel (0, 0) is point (0,
    // 320).
    other->setTouchInfo(Point(0.0f, 0.0f), Point(0.0f, 320.0f));
    const Point inNode =
        SHUtilities::getLocationByTouchesInNode({touch.get(), other.get()}, node.get());
    // The first touch decides: (150 - 100) / 2 = 25 and (150 - 50) / 2 = 50. The second touch
    // would have given (-50, 135).
    EXPECT_TRUE(inNode.fuzzyEquals(Point(25.0f, 50.0f), 1e-4f)) << inNode.x << ", " << inNode.y;
    // With no touch or no node the result is the origin, which a caller cannot tell from a touch
    // exactly there.
    EXPECT_EQ(SHUtilities::getLocationByTouchesInNode({}, node.get()), Point());
    EXPECT_EQ(SHUtilities::getLocationByTouchesInNode({touch.get()}, nullptr), Point());
}

TEST(SHUtilities, ConvertsIntegersAsPrintfDoes) {
    EXPECT_EQ(SHUtilities::convertIntToString(0), "0");
    EXPECT_EQ(SHUtilities::convertIntToString(-42), "-42");
    // The smallest int has no positive counterpart, so code that negates first would overflow
    // here.
    EXPECT_EQ(SHUtilities::convertIntToString(INT_MIN), "-2147483648");
}

}  // namespace
}  // namespace SHSupports
