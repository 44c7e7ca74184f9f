/*
 * Exercises the pop layer: which touches it claims, how it is dismissed, and which nodes it brings
 * along and takes away again. The tests build layers through the different factories, add them to
 * a running scene and tap. A TouchProbe added before the layer lies beneath it and counts the
 * touches that were let through. Callbacks and node parents show what happens on entering and
 * leaving.
 */
#include "ui/dialog/SHPopLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/UiFixture.h"

namespace SHUI {
namespace {

using engine::Point;
using engine::Rect;

using SHPopLayerTest = UiTest;

TEST_F(SHPopLayerTest, ADefaultPopLayerClosesOnTheFirstTapAnywhere) {
    engine::Scene* scene = runScene();
    TouchProbe* below = TouchProbe::create();
    scene->addChild(below);
    SHPopLayer* layer = SHPopLayer::popLayer();
    scene->addChild(layer);

    tap({479.0f, 1.0f});
    EXPECT_EQ(below->began, 0) << "the closing tap is the pop layer's";
    EXPECT_FALSE(layer->isRunning());
    frames(1);
    // With the layer gone, the same point now reaches the probe.
    tap({479.0f, 1.0f});
    EXPECT_EQ(below->began, 1);
}

TEST_F(SHPopLayerTest, FramesDecideWhichTouchesItClaims) {
    engine::Scene* scene = runScene();
    TouchProbe* below = TouchProbe::create();
    scene->addChild(below);
    SHPopLayer* layer = SHPopLayer::popLayer();
    // Otherwise the first claimed tap would close the layer and the remaining cases would test
    // nothing.
    layer->setIsSelfDismiss(false);
    // A panel from (100, 60) to (380, 260), with a hole for the buttons at its bottom.
    layer->setTouchFrame(Rect(100.0f, 260.0f, 280.0f, 200.0f));
    // The hole covers x 200 to 280 and y 60 to 100 in the same manner.
    layer->setUnTouchFrame(Rect(200.0f, 100.0f, 80.0f, 40.0f));
    scene->addChild(layer);

    struct Case {
        Point point;
        bool claimed;
    };
    // Edges count as inside for both frames: the panel's corners (100, 60) and (380, 260) are
    // claimed, while (200, 60) on the hole's corner is let through.
    const Case cases[] = {
        {{240.0f, 200.0f}, true},  {{100.0f, 60.0f}, true},  {{380.0f, 260.0f}, true},
        {{240.0f, 80.0f}, false},  {{200.0f, 60.0f}, false}, {{99.0f, 160.0f}, false},
        {{240.0f, 261.0f}, false}, {{240.0f, 59.0f}, false},
    };
    for (const Case& c : cases) {
        const int before = below->began;
        tap(c.point);
        EXPECT_EQ(below->began == before, c.claimed) << c.point.x << ", " << c.point.y;
    }
    EXPECT_TRUE(layer->isRunning());
    layer->setVisible(false);
    tap({240.0f, 200.0f});
    // Five of the cases above were let through, and the hidden layer adds the sixth.
    EXPECT_EQ(below->began, 6);
}

TEST_F(SHPopLayerTest, CallbacksRunOnEnteringAndLeavingWhileATargetIsSet) {
    engine::Scene* scene = runScene();
    std::vector<std::string> calls;
    SHPopLayer* layer = SHPopLayer::popLayer();
    layer->setOnEnterSelector([&calls, layer](engine::Node* node) {
        // The different text makes a wrong node argument visible in the comparison below.
        calls.push_back(node == layer ? "enter" : "enter?");
    });
    layer->setOnExitSelector([&calls](engine::Node*) { calls.push_back("exit"); });
    scene->addChild(layer);
    layer->removeFromParent();
    EXPECT_TRUE(calls.empty());

    const engine::RefPtr<engine::Node> target(engine::Node::create());
    layer->setTarget(target.get());
    scene->addChild(layer);
    // The sender may be null, and going back takes the layer off the scene, which runs the exit
    // callback.
    layer->goBackCallBack(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(SHPopLayerTest, ABackgroundOnTheSceneFillsTheWindowAndLeavesWithTheLayer) {
    director().setFrameSize({1920.0f, 1080.0f});
    director().setDesignResolutionSize(320.0f * 16.0f / 9.0f, 320.0f,
                                       engine::ResolutionPolicy::NoBorder);
    engine::Scene* scene = runScene();
    engine::Sprite* background = sprite(480, 320);
    engine::Sprite* bar = sprite(480, 40);
    engine::Sprite* title = sprite(100, 20);
    SHPopLayer* layer =
        SHPopLayer::popLayerWithBackground(background, scene, bar, nullptr, nullptr, title);
    scene->addChild(layer);

    EXPECT_EQ(background->getParent(), scene);
    // The window is 568.89 wide, so the scale is 568.89 / 480 = 1.185, and the middle is at x =
    // 284.44.
    EXPECT_NEAR(background->getScale(), (320.0f * 16.0f / 9.0f) / 480.0f, 1e-5f);
    EXPECT_TRUE(background->getPosition().fuzzyEquals({320.0f * 8.0f / 9.0f, 160.0f}, 1e-3f));
    EXPECT_EQ(bar->getParent(), layer);
    EXPECT_EQ(bar->getPosition(), Point(0.0f, 320.0f));
    EXPECT_EQ(bar->getAnchorPoint(), Point(0.0f, 1.0f));
    EXPECT_EQ(title->getParent(), bar);
    // The middle of the 480 × 40 bar, in the bar's own coordinates.
    EXPECT_EQ(title->getPosition(), Point(240.0f, 20.0f));

    tap({10.0f, 10.0f});
    EXPECT_FALSE(layer->isRunning());
    EXPECT_FALSE(background->isRunning());

    // Whoever removes it, knowing it only as a node, takes the background away as well.
    engine::Sprite* second = sprite(480, 320);
    engine::Node* node =
        SHPopLayer::popLayerWithBackground(second, scene, nullptr, nullptr, nullptr, nullptr);
    scene->addChild(node);
    node->removeFromParent();
    EXPECT_EQ(node->getParent(), nullptr);
    // The background is a child of the scene, not of the layer, so the layer has to remove it
    // itself when it leaves.
    EXPECT_EQ(second->getParent(), nullptr);

    engine::Sprite* own = sprite(10, 10);
    SHPopLayer* plain =
        SHPopLayer::popLayerWithBackground(own, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(own->getParent(), plain);
    // Without a scene the background goes onto the layer, at the middle of the 480 × 320 layout
    // rather than of the wider window.
    EXPECT_EQ(own->getPosition(), Point(240.0f, 160.0f));
}

TEST_F(SHPopLayerTest, ABackButtonOnTheBarIsTheWayOut) {
    engine::Scene* scene = runScene();
    TouchProbe* below = TouchProbe::create();
    scene->addChild(below);
    engine::Sprite* bar = sprite(480, 40);
    engine::Sprite* back = sprite(50, 30);
    SHPopLayer* layer =
        SHPopLayer::popLayerWithBackground(nullptr, nullptr, bar, back, sprite(50, 30), nullptr);
    scene->addChild(layer);
    // Passing a back button turns off closing by a tap anywhere.
    EXPECT_FALSE(layer->getIsSelfDismiss());
    // The bar spans y 280 … 320; the button is centred at (25, 20) on it.
    tap({240.0f, 100.0f});
    EXPECT_TRUE(layer->isRunning());
    // The layer stays open but still claims the tap, so the probe beneath hears nothing.
    EXPECT_EQ(below->began, 0);
    // The button's y of 20 on a bar that starts at 280 is 300 on the scene.
    tap({25.0f, 300.0f});
    EXPECT_FALSE(layer->isRunning());
}

TEST_F(SHPopLayerTest, ChildrenAreAddedInOrderUpToTheFirstNull) {
    engine::Node* a = engine::Node::create();
    engine::Node* b = engine::Node::create();
    engine::Node* c = engine::Node::create();
    SHPopLayer* layer = SHPopLayer::popLayerWithChildren({a, b, nullptr, c});
    ASSERT_EQ(layer->getChildrenCount(), 2u);
    EXPECT_EQ(layer->getChildren()[0], a);
    EXPECT_EQ(layer->getChildren()[1], b);
    // c came after the null and was not added above, so it has no parent yet and can be given to
    // another layer.
    EXPECT_EQ(SHPopLayer::popLayerWithChild(c)->getChildrenCount(), 1u);
}

}  // namespace
}  // namespace SHUI
