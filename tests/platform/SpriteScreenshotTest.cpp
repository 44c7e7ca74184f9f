/*
 * Draws a small two-coloured sprite into an offscreen frame, one placement at a time, and compares
 * chosen pixels with the colours expected there. Each case gets a new scene and sprite, changes
 * them through its own function, and is probed after the director has drawn it. The director holds
 * a plain pointer to a renderer that the fixture owns, so the constructor installs it and the
 * destructor takes it back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/PlatformScreenshotFixture.h"

namespace gravelurk {
namespace {

using engine::Color4B;
using engine::Point;

constexpr Color4B kRed(255, 0, 0, 255);
constexpr Color4B kBlue(0, 0, 255, 255);
constexpr Color4B kBlack(0, 0, 0, 255);

// Sprites on the stage drawn by the director into a 480 × 320 software frame, one point a pixel:
// where position, anchor, rotation, scale, tint and opacity put their pixels.
class SpriteScreenshot : public engine::EngineFixture {
protected:
    SpriteScreenshot() : target_(engine::SdlOffscreenTarget::create(480, 320)) {
        director().setRenderer(&target_->getRenderer());
    }
    // The renderer is taken back here because target_ is destroyed right after this body, before
    // the base fixture tears the engine down.
    ~SpriteScreenshot() override { director().setRenderer(nullptr); }

    // A 20 × 10 picture, red on its left half and blue on its right.
    static engine::Sprite* halves() {
        // All ten rows are alike, so the picture tells left from right but not top from bottom.
        std::vector<Color4B> texels;
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 20; ++x) {
                texels.push_back(x < 10 ? kRed : kBlue);
            }
        }
        return engine::Sprite::createWithTexture(
            engine::testing::ScreenshotFixture::textureOf(20, 10, texels));
    }
    // The pixel over a design point (y up).
    Color4B at(float x, float y) {
        // Rows are counted from the top, so y is turned over: y = 100 is read from row 319 - 100 =
        // 219.
        return target_->readPixel(static_cast<int>(x), 319 - static_cast<int>(y));
    }

    std::unique_ptr<engine::SdlOffscreenTarget> target_;
};

TEST_F(SpriteScreenshot, NodePropertiesPutThePixelsWhereTheyBelong) {
    struct Probe {
        Point at;
        Color4B color;
    };
    struct Case {
        const char* name;
        std::function<void(engine::Scene*, engine::Sprite*)> place;
        std::vector<Probe> probes;
    };
    // The first case covers x 90 to 110 and y 95 to 105, so the probes at x = 89 and y = 106 just
    // miss it.
    const std::vector<Case> cases = {
        {"centred anchor",
         [](engine::Scene*, engine::Sprite* s) { s->setPosition(100, 100); },
         {{{91, 96}, kRed}, {{108, 104}, kBlue}, {{89, 100}, kBlack}, {{100, 106}, kBlack}}},
        {"lower-left anchor",
         [](engine::Scene*, engine::Sprite* s) {
             s->setAnchorPoint({0, 0});
             s->setPosition(100, 100);
         },
         {{{101, 101}, kRed}, {{118, 108}, kBlue}, {{99, 101}, kBlack}, {{101, 111}, kBlack}}},
        {"a quarter turn clockwise puts the left half on top",
         [](engine::Scene*, engine::Sprite* s) {
             // The turned picture covers x 95 to 105 and y 90 to 110. The pixel at y = 100 still
             // belongs to the upper, red half.
             s->setPosition(100, 100);
             s->setRotation(90);
         },
         {{{100, 108}, kRed}, {{100, 92}, kBlue}, {{108, 100}, kBlack}, {{96, 100}, kRed}}},
        {"scale and flip",
         [](engine::Scene*, engine::Sprite* s) {
             // Doubled, the picture covers x 80 to 120 and y 90 to 110, with blue now on the left.
             s->setPosition(100, 100);
             s->setScale(2.0f);
             s->setFlipX(true);
         },
         {{{82, 100}, kBlue}, {{118, 100}, kRed}, {{100, 89}, kBlack}, {{98, 91}, kBlue}}},
        {"a parent's move and scale carry its children",
         [](engine::Scene* scene, engine::Sprite* s) {
             engine::Node* parent = engine::Node::create();
             parent->setPosition(200, 50);
             parent->setScale(3.0f);
             // The loop has already added the sprite to the scene, so it must leave that parent
             // before it joins another.
             s->removeFromParent();
             parent->addChild(s);
             // The centre lands at 200 + 3 × 10 = 230 and 50 + 3 × 10 = 80, and the width grows to
             // 60, so the sprite spans x 200 to 260.
             s->setPosition(10, 10);
             scene->addChild(parent);
         },
         {{{202, 80}, kRed}, {{258, 80}, kBlue}, {{200, 80}, kRed}, {{262, 80}, kBlack}}},
        {"tint multiplies the texels",
         [](engine::Scene*, engine::Sprite* s) {
             s->setPosition(100, 100);
             s->setColor({255, 0, 0});
         },
         {{{95, 100}, kRed}, {{105, 100}, kBlack}}},
        {"opacity blends over the frame",
         [](engine::Scene*, engine::Sprite* s) {
             s->setPosition(100, 100);
             // Over black, a full channel becomes 255 × 128 / 255 = 128, while the frame itself
             // stays opaque.
             s->setOpacity(128);
         },
         {{{95, 100}, Color4B(128, 0, 0, 255)}, {{105, 100}, Color4B(0, 0, 128, 255)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene* scene = engine::Scene::create();
        engine::Sprite* sprite = halves();
        scene->addChild(sprite);
        c.place(scene, sprite);
        // Only the first case starts the director; the later ones replace the scene that the case
        // before left running.
        if (!director().getRunningScene()) {
            director().runWithScene(scene);
        } else {
            director().replaceScene(scene);
        }
        frames(2);
        for (const Probe& probe : c.probes) {
            EXPECT_TRUE(engine::testing::colorNear(at(probe.at.x, probe.at.y), probe.color, 3))
                << "at " << probe.at.x << ", " << probe.at.y;
        }
    }
}

}  // namespace
}  // namespace gravelurk
