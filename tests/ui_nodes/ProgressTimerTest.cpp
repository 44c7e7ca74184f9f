#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/ProgressTimer.h"
#include "tests/ui_nodes/UiFixture.h"

namespace engine {
namespace {

class ProgressTimerTest : public UiFixture {
protected:
    ProgressTimerTest() {
        textures.add("bar.png", 100, 20);
        textures.add("cd.png", 100, 100);
    }
    ProgressTimer* timer(const char* image, ProgressTimer::Type type, Point midpoint,
                         Point rate = {1, 1}) {
        ProgressTimer* t =
            ProgressTimer::create(Sprite::createWithTexture(textures.textureForFile(image)));
        t->setType(type);
        t->setMidpoint(midpoint);
        t->setBarChangeRate(rate);
        return t;
    }
};

// Area of the triangles, as a fraction of the 100 × 100 picture.
float coveredFraction(const std::vector<Vertex>& triangles) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vertex& a = triangles[i];
        const Vertex& b = triangles[i + 1];
        const Vertex& c = triangles[i + 2];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0f;
    }
    return area / 10000.0f;
}

TEST_F(ProgressTimerTest, BarShowsThePercentageAlongTheAxesThatChange) {
    struct Case {
        Point midpoint, rate;
        float percentage;
        float x0, x1, y0, y1;
    } cases[] = {
        {{0, 0}, {1, 0}, 50, 0, 50, 0, 20},         // the HP bars: grows rightwards
        {{0, 0}, {1, 0}, 100, 0, 100, 0, 20},       // full
        {{0, 0}, {1, 0}, 150, 0, 100, 0, 20},       // clamped to 100
        {{1, 0}, {1, 0}, 25, 75, 100, 0, 20},       // grows leftwards from the right edge
        {{0.5f, 0.5f}, {1, 0}, 50, 25, 75, 0, 20},  // from the middle both ways
        {{0, 0}, {0, 1}, 25, 0, 100, 0, 5},         // upwards
        {{0, 0}, {1, 1}, 50, 0, 50, 0, 10},         // both axes at once
    };
    for (const Case& c : cases) {
        ProgressTimer* t = timer("bar.png", ProgressTimer::Type::Bar, c.midpoint, c.rate);
        t->setPercentage(c.percentage);
        const std::vector<Vertex>& q = t->getVertices();
        ASSERT_EQ(q.size(), 4u);
        EXPECT_EQ((std::vector<float>{q[0].x, q[3].x, q[0].y, q[3].y}),
                  (std::vector<float>{c.x0, c.x1, c.y0, c.y1}))
            << c.percentage << "% from " << c.midpoint.x << "," << c.midpoint.y;
        // Texture coordinates follow: u across, v down from the top row.
        EXPECT_FLOAT_EQ(q[3].u, c.x1 / 100.0f);
        EXPECT_FLOAT_EQ(q[0].v, 1.0f - c.y0 / 20.0f);
    }
}

TEST_F(ProgressTimerTest, RadialSweepCoversThePercentageOfThePictureClockwiseFromTheTop) {
    ProgressTimer* t = timer("cd.png", ProgressTimer::Type::Radial, {0.5f, 0.5f});
    // The sweep is even in angle: every eighth of a turn covers an eighth of the square, and
    // within one eighth the covered triangle grows with the tangent.
    for (float p : {12.5f, 25.0f, 37.5f, 50.0f, 62.5f, 75.0f, 87.5f, 100.0f}) {
        t->setPercentage(p);
        EXPECT_NEAR(coveredFraction(t->getVertices()), p / 100.0f, 1e-4f) << p;
    }
    for (float p : {5.0f, 80.0f}) {
        t->setPercentage(p);
        const float withinEighth = std::fmod(p, 12.5f) / 100.0f * 2.0f * 3.14159265f;
        const float expected = std::floor(p / 12.5f) * 0.125f + std::tan(withinEighth) / 8.0f;
        EXPECT_NEAR(coveredFraction(t->getVertices()), expected, 1e-4f) << p;
    }
    // A quarter sweep from twelve o'clock fills the upper-right quarter.
    t->setPercentage(25);
    for (const Vertex& v : t->getVertices()) {
        EXPECT_GE(v.x, 50.0f - 1e-3f);
        EXPECT_GE(v.y, 50.0f - 1e-3f);
    }
    t->setPercentage(0);
    EXPECT_TRUE(t->getVertices().empty());
}

TEST_F(ProgressTimerTest, RadialRoundACornerFillsTheWholePictureByAQuarterTurn) {
    // The cooldown overlays sweep round their lower-left corner.
    ProgressTimer* t = timer("cd.png", ProgressTimer::Type::Radial, {0, 0}, {1, 0});
    t->setPercentage(10);  // 36°: the triangle up to (tan 36°, 1)
    EXPECT_NEAR(coveredFraction(t->getVertices()), std::tan(0.2f * 3.14159265f) / 2.0f, 1e-4f);
    t->setPercentage(12.5f);
    EXPECT_NEAR(coveredFraction(t->getVertices()), 0.5f, 1e-4f);
    for (float p : {25.0f, 40.0f, 75.0f}) {
        t->setPercentage(p);
        EXPECT_NEAR(coveredFraction(t->getVertices()), 1.0f, 1e-4f) << p;
    }
}

TEST_F(ProgressTimerTest, DrawsItsSpritesTextureWhereTheTimerIsWithItsColour) {
    ProgressTimer* radial = timer("cd.png", ProgressTimer::Type::Radial, {0.5f, 0.5f});
    radial->setPercentage(50);
    radial->setPosition(200, 100);  // anchor in the middle: picture from (150, 50)
    radial->setOpacity(128);
    ProgressTimer* bar = timer("bar.png", ProgressTimer::Type::Bar, {0, 0}, {1, 0});
    bar->setPercentage(0);
    scene->addChild(radial);
    scene->addChild(bar);
    frames(1);
    ASSERT_EQ(renderer.draws.size(), 1u);  // an empty bar draws nothing
    const auto& draw = renderer.draws[0];
    EXPECT_EQ(draw.texture, radial->getSprite()->getTexture());
    EXPECT_EQ(draw.vertices.size() % 3, 0u);
    for (const Vertex& v : draw.vertices) {
        EXPECT_GE(v.x, 200.0f - 1e-3f);  // half a turn clockwise: the right half
        EXPECT_LE(v.x, 250.0f + 1e-3f);
        EXPECT_GE(v.y, 50.0f - 1e-3f);
        EXPECT_EQ(v.color.a, 128);
    }
}

}  // namespace
}  // namespace engine
