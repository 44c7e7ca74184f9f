/*
 * Drives layers through the director and checks that touch and key delivery follow the stage: a
 * layer hears input while it is running and enabled, and no longer once either ends. TappedLayer
 * writes its name to a log owned by the test, and tap() sends one touch down and up, so the log
 * shows who claimed it. The last two tests cover the quad a colour layer draws and a timed
 * transition between scenes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionScene.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/RecordingRenderer.h"

namespace engine {
namespace {

class LayerTest : public EngineFixture {
protected:
    LayerTest() {
        scene = Scene::create();
        director().runWithScene(scene);
        // One frame gets the scene running, so layers that a test adds later enter the stage at
        // once.
        frames(1);
        touch = Touch::create(1);
        touch->setTouchInfo({10, 10}, {10, 310});
    }
    void tap() {
        director().getTouchDispatcher().touchesBegan({touch.get()});
        director().getTouchDispatcher().touchesEnded({touch.get()});
    }

    Scene* scene = nullptr;
    RefPtr<Touch> touch;
};

// Claims every touch and notes who it is.
class TappedLayer : public Layer {
public:
    static TappedLayer* create(std::string name, std::vector<std::string>& log) {
        // The log is held by reference and must outlive the layer; the pool keeps the layer until
        // a parent takes it.
        auto* layer = new TappedLayer(std::move(name), log);
        layer->init();
        layer->autorelease();
        return layer;
    }
    bool onTouchBegan(Touch* /*touch*/) override {
        log_.push_back(name_);
        return true;
    }
    void keyBackClicked() override { log_.push_back(name_ + " back"); }

private:
    TappedLayer(std::string name, std::vector<std::string>& log)
        : name_(std::move(name)), log_(log) {}
    std::string name_;
    std::vector<std::string>& log_;
};

TEST_F(LayerTest, RegistersWhileOnTheStageAndByItsPriority) {
    std::vector<std::string> log;
    TappedLayer* game = TappedLayer::create("game", log);
    game->setTouchEnabled(true);
    TappedLayer* modal = TappedLayer::create("modal", log);
    modal->setTouchEnabled(true);
    // Lower numbers are asked first, so -128 puts modal ahead of game, which kept the default.
    modal->setTouchPriority(-128);
    auto& dispatcher = director().getTouchDispatcher();
    EXPECT_FALSE(dispatcher.hasDelegate(game));  // not before it enters

    scene->addChild(game);
    scene->addChild(modal);
    tap();
    EXPECT_EQ(log, std::vector<std::string>({"modal"}));  // it swallows

    modal->setSwallowsTouches(false);
    // A new priority counts at once on the stage: at 10 modal comes after game, whose claim ends
    // the touch before modal is asked.
    modal->setTouchPriority(10);
    log.clear();
    tap();
    EXPECT_EQ(log, std::vector<std::string>({"game"}));  // asked first now, and it swallows

    modal->removeFromParent();
    game->setTouchEnabled(false);
    log.clear();
    tap();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(dispatcher.hasDelegate(game));
}

TEST_F(LayerTest, KeypadFollowsTheStage) {
    std::vector<std::string> log;
    TappedLayer* layer = TappedLayer::create("layer", log);
    layer->setKeypadEnabled(true);
    auto& keypad = director().getKeypadDispatcher();
    EXPECT_FALSE(keypad.dispatchKey(KeypadKey::Back));
    scene->addChild(layer);
    EXPECT_TRUE(keypad.dispatchKey(KeypadKey::Back));
    EXPECT_EQ(log, std::vector<std::string>({"layer back"}));
    // Keeps the layer alive past its removal, so the silence below comes from leaving the stage
    // and not from destruction.
    const RefPtr<Layer> keep(layer);
    layer->removeFromParent();
    EXPECT_FALSE(keypad.dispatchKey(KeypadKey::Back));
}

TEST_F(LayerTest, ColourLayerFillsItsSizeWithItsColourAndOpacity) {
    RecordingRenderer renderer;
    director().setRenderer(&renderer);
    auto* layer = LayerColor::create({0, 0, 255, 100}, 40, 30);
    layer->setPosition(5, 5);
    scene->addChild(layer);
    frames(1);
    ASSERT_EQ(renderer.draws.size(), 1u);
    const auto& quad = renderer.draws[0].vertices;
    EXPECT_EQ(renderer.draws[0].texture, nullptr);
    // Corner 0 sits at the position (5, 5) and corner 3 diagonally opposite, at (5 + 40, 5 + 30) =
    // (45, 35).
    EXPECT_EQ(quad[0].x, 5.0f);
    EXPECT_EQ(quad[3].x, 45.0f);
    EXPECT_EQ(quad[3].y, 35.0f);
    EXPECT_EQ(quad[1].color, Color4B(0, 0, 255, 100));
    EXPECT_EQ(LayerColor::create({0, 0, 0, 255})->getContentSize(), Size(480, 320));
    // The renderer is a local of this test, so the director must let go of it before it is
    // destroyed.
    director().setRenderer(nullptr);
}

TEST_F(LayerTest, TransitionHoldsTouchesBackAndHandsOverTheStage) {
    std::vector<std::string> log;
    // Holds the outgoing scene, which is still asked isRunning() after the director has moved on
    // to next.
    const RefPtr<Scene> old(scene);
    auto* next = Scene::create();
    TappedLayer* layer = TappedLayer::create("next", log);
    layer->setTouchEnabled(true);
    next->addChild(layer);
    director().replaceScene(TransitionScene::create(0.5f, next));
    frames(1);
    EXPECT_TRUE(director().getRunningScene()->isTransition());
    EXPECT_TRUE(next->isRunning());
    EXPECT_TRUE(scene->isRunning());  // still shown while the transition runs
    tap();
    EXPECT_TRUE(log.empty());
    // Together with the frame above, these outlast the 0.5 s transition; then next itself is the
    // running scene and gets touches.
    frames(31);
    EXPECT_EQ(director().getRunningScene(), next);
    EXPECT_FALSE(scene->isRunning());
    tap();
    EXPECT_EQ(log, std::vector<std::string>({"next"}));
}

}  // namespace
}  // namespace engine
