#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Director.h"
#include "tests/ui/UiFixture.h"
#include "ui/widget/SHBgLayer.h"
#include "ui/widget/SHKeyPadScence.h"

namespace SHUI {
namespace {

using engine::Point;

class SHBgLayerTest : public UiTest {
protected:
    // The game's design resolution on a window of that many pixels.
    void window(float width, float height) {
        director().setFrameSize({width, height});
        director().setDesignResolutionSize(320.0f * width / height, 320.0f,
                                           engine::ResolutionPolicy::NoBorder);
    }
};

TEST_F(SHBgLayerTest, TheBackgroundCoversTheWholeWindow) {
    addImage("large.png", 1024, 768);
    addImage("small.png", 480, 320);
    struct Case {
        const char* file;
        float frameWidth, frameHeight;
        float scale;
    };
    const float wide = 320.0f * 16.0f / 9.0f;
    const Case cases[] = {
        {"large.png", 1920.0f, 1080.0f, std::max(wide / 1024.0f, 320.0f / 768.0f)},
        {"small.png", 1920.0f, 1080.0f, wide / 480.0f},
        {"small.png", 1024.0f, 768.0f, 1.0f},
        {"large.png", 960.0f, 640.0f, std::max(480.0f / 1024.0f, 320.0f / 768.0f)},
    };
    for (const Case& c : cases) {
        window(c.frameWidth, c.frameHeight);
        SHBgLayer* layer = SHBgLayer::create(c.file);
        ASSERT_NE(layer, nullptr);
        engine::Sprite* sprite = layer->getBackgroundSprite();
        EXPECT_NEAR(sprite->getScale(), c.scale, 1e-5f) << c.file << " " << c.frameWidth;
        const engine::Size win = director().getWinSize();
        EXPECT_EQ(sprite->getPosition(), Point(win.width / 2.0f, win.height / 2.0f));
        // Covers: the scaled picture reaches every edge of the window.
        const engine::Size picture = sprite->getContentSize();
        EXPECT_GE(picture.width * sprite->getScale(), win.width - 1e-3f);
        EXPECT_GE(picture.height * sprite->getScale(), win.height - 1e-3f);
    }
}

TEST_F(SHBgLayerTest, ReplacingThePictureKeepsItsPlace) {
    window(1920.0f, 1080.0f);
    addImage("day.png", 480, 320);
    addImage("night.png", 240, 160);
    SHBgLayer* layer = SHBgLayer::create("day.png");
    const float scale = layer->getBackgroundSprite()->getScale();
    layer->setBackground("night.png");
    EXPECT_EQ(layer->getBackgroundSprite()->getTexture(),
              engine::TextureCache::getInstance()->addImage("night.png"));
    EXPECT_FLOAT_EQ(layer->getBackgroundSprite()->getScale(), scale);
    EXPECT_EQ(SHBgLayer::create("missing.png"), nullptr);
    EXPECT_EQ(SHBgLayer::create(static_cast<engine::Texture2D*>(nullptr)), nullptr);
}

class CountingKeys : public SHKeyPadScence {
public:
    void keyBackClicked() override { ++backs; }
    int backs = 0;
};

using SHKeyPadScenceTest = UiTest;

TEST_F(SHKeyPadScenceTest, ScreensHearTheKeysWhileOnStage) {
    engine::Scene* scene = runScene();
    auto* screen = engine::createAutoreleased<CountingKeys>();
    engine::KeypadDispatcher& keys = director().getKeypadDispatcher();
    EXPECT_FALSE(keys.dispatchKey(engine::KeypadKey::Back));
    scene->addChild(screen);
    EXPECT_TRUE(keys.dispatchKey(engine::KeypadKey::Back));
    EXPECT_TRUE(keys.dispatchKey(engine::KeypadKey::Menu)) << "the menu key does nothing here";
    EXPECT_EQ(screen->backs, 1);
    screen->removeFromParent();
    EXPECT_FALSE(keys.dispatchKey(engine::KeypadKey::Back));
}

}  // namespace
}  // namespace SHUI
