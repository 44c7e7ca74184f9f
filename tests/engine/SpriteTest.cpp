/*
 * Exercises a sprite at two depths: the four vertices it builds for its quad, and the draw call
 * that reaches the renderer once it sits in a running scene. The geometry tests read the quad
 * straight from the sprite and need no frame to run. The drawing test goes the whole way, with the
 * director running a scene, a recording renderer attached and one frame stepped through the
 * fixture. The fixture class owns one 100 × 50 texture that the tests share, so the expected
 * texture coordinates are fractions of those two sizes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/RecordingRenderer.h"

namespace engine {
namespace {

class SpriteTest : public EngineFixture {
protected:
    SpriteTest() {
        // Four bytes per texel, so 4 × 100 × 50 = 20000 zero bytes. The contents don't matter to
        // these tests, only the dimensions do.
        texture = Texture2D::createWithPixels(std::vector<std::uint8_t>(4 * 100 * 50), 100, 50);
    }

    struct Corner {
        float x, y, u, v;
    };
    // Corners come in the order bottom left, bottom right, top left, top right, with y pointing
    // up. Taking the expectation as an array reference makes the compiler insist on four entries.
    // The tolerance absorbs float rounding in fractions such as 0.1 and 0.3, which have no exact
    // binary form.
    static void expectQuad(const Vertex* quad, const Corner (&expected)[4], const char* what) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(quad[i].x, expected[i].x, 1e-4f) << what << " corner " << i;
            EXPECT_NEAR(quad[i].y, expected[i].y, 1e-4f) << what << " corner " << i;
            EXPECT_NEAR(quad[i].u, expected[i].u, 1e-4f) << what << " corner " << i;
            EXPECT_NEAR(quad[i].v, expected[i].v, 1e-4f) << what << " corner " << i;
        }
    }

    RefPtr<Texture2D> texture;
};

TEST_F(SpriteTest, QuadsCoverTheRegionTheWayItIsStored) {
    // A 20 × 10 region at (10, 5) of the 100 × 50 texture; v counts down from the top row.
    Sprite* plain = Sprite::createWithTexture(texture, Rect(10, 5, 20, 10));
    EXPECT_EQ(plain->getContentSize(), Size(20, 10));
    // u runs from 10/100 = 0.1 to 30/100 = 0.3. The bottom corners take the larger v, (5 + 10)/50
    // = 0.3, and the top ones 5/50 = 0.1.
    expectQuad(plain->getQuad(),
               {{0, 0, 0.1f, 0.3f}, {20, 0, 0.3f, 0.3f}, {0, 10, 0.1f, 0.1f}, {20, 10, 0.3f, 0.1f}},
               "plain");

    plain->setFlipX(true);
    // Flipping swaps the u values between left and right and leaves the positions alone.
    expectQuad(plain->getQuad(),
               {{0, 0, 0.3f, 0.3f}, {20, 0, 0.1f, 0.3f}, {0, 10, 0.3f, 0.1f}, {20, 10, 0.1f, 0.1f}},
               "flipped");

    // An upright 20 × 10 picture stored turned clockwise occupies 10 × 20 texels: its left
    // edge runs along the top of the region.
    Sprite* rotated =
        Sprite::createWithSpriteFrame(SpriteFrame::create(texture, Rect(10, 5, 20, 10), true));
    EXPECT_EQ(rotated->getContentSize(), Size(20, 10));
    // The stored region spans u 0.1 to 0.2 and v 5/50 = 0.1 to 25/50 = 0.5. Walking up the
    // picture's left edge moves u while v stays at 0.1.
    expectQuad(rotated->getQuad(),
               {{0, 0, 0.1f, 0.1f}, {20, 0, 0.1f, 0.5f}, {0, 10, 0.2f, 0.1f}, {20, 10, 0.2f, 0.5f}},
               "rotated");

    // Trimmed to 20 × 10 out of 40 × 30, its centre 5 right of and 2 below the full centre.
    Sprite* trimmed = Sprite::createWithSpriteFrame(
        SpriteFrame::create(texture, Rect(10, 5, 20, 10), false, {5, -2}, {40, 30}));
    // The content size is the untrimmed one, so layout and anchoring ignore the trimming.
    EXPECT_EQ(trimmed->getContentSize(), Size(40, 30));
    // The full centre is (20, 15), and the offset moves it to (25, 13). Taking off half of 20 × 10
    // puts the lower left corner at (15, 8).
    expectQuad(
        trimmed->getQuad(),
        {{15, 8, 0.1f, 0.3f}, {35, 8, 0.3f, 0.3f}, {15, 18, 0.1f, 0.1f}, {35, 18, 0.3f, 0.1f}},
        "trimmed");
    trimmed->setFlipX(true);
    // Mirrored, the trimmed centre lies at 20 - 5 = 15, so the left edge is at 15 - 10 = 5.
    EXPECT_NEAR(trimmed->getQuad()[0].x, 5.0f, 1e-4f);  // the offset mirrors too
}

TEST_F(SpriteTest, DrawsOneQuadWhereTheNodeIsWithItsColourAndBlend) {
    auto* scene = Scene::create();
    director().runWithScene(scene);
    RecordingRenderer renderer;
    director().setRenderer(&renderer);
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(100, 100);  // anchored at its centre
    sprite->setColor({255, 0, 0});
    sprite->setOpacity(128);
    sprite->setBlendMode(BlendMode::Additive);
    scene->addChild(sprite);
    Sprite* hidden = Sprite::createWithTexture(texture);
    hidden->setVisible(false);
    scene->addChild(hidden);
    frames(1);
    // One draw for two children: the invisible sprite must not reach the renderer.
    ASSERT_EQ(renderer.draws.size(), 1u);
    const auto& draw = renderer.draws[0];
    EXPECT_EQ(draw.texture, texture.get());
    EXPECT_EQ(draw.blend, BlendMode::Additive);
    ASSERT_EQ(draw.vertices.size(), 4u);
    // The 100 × 50 quad centred on (100, 100) starts at (50, 75) and ends at (150, 125). These
    // values are exact in a float, so plain equality is enough.
    EXPECT_EQ(draw.vertices[0].x, 50.0f);
    EXPECT_EQ(draw.vertices[0].y, 75.0f);
    EXPECT_EQ(draw.vertices[3].x, 150.0f);
    EXPECT_EQ(draw.vertices[3].y, 125.0f);
    // Opacity lands in the vertex alpha, and the red channel stays at 255 rather than being scaled
    // by it.
    EXPECT_EQ(draw.vertices[2].color, Color4B(255, 0, 0, 128));
    EXPECT_EQ(renderer.framesBegun, 1);
    EXPECT_EQ(renderer.framesEnded, 1);
    // The renderer is a local of this test, so the director must let go of it before it goes out
    // of scope.
    director().setRenderer(nullptr);
}

TEST_F(SpriteTest, ShowingAFrameTakesItsTextureRegionAndSize) {
    auto* other = Texture2D::createWithPixels(std::vector<std::uint8_t>(4 * 8 * 8), 8, 8);
    SpriteFrame* frame = SpriteFrame::create(other, Rect(0, 0, 8, 4));
    Sprite* sprite = Sprite::createWithTexture(texture);
    EXPECT_FALSE(sprite->isFrameDisplayed(frame));
    sprite->setDisplayFrame(frame);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
    EXPECT_EQ(sprite->getTexture(), other);
    EXPECT_EQ(sprite->getContentSize(), Size(8, 4));
    // Setting a texture also resets the region to the whole of it, hence 100 × 50 below instead of
    // the frame's 8 × 4.
    sprite->setTexture(texture);
    EXPECT_FALSE(sprite->isFrameDisplayed(frame));
    EXPECT_EQ(sprite->getContentSize(), Size(100, 50));
    // A frame made of what is shown now brings the same picture back.
    SpriteFrame* whole = sprite->displayFrame();
    ASSERT_NE(whole, nullptr);
    sprite->setDisplayFrame(frame);
    sprite->setDisplayFrame(whole);
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 100, 50));
    // Without a texture or frame the factories return null rather than an empty sprite.
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
}

}  // namespace
}  // namespace engine
