/*
 * Moves a streak about and checks which positions become points, how the ribbon through them is
 * drawn and when they expire. Points are laid by setPosition(), while ageing happens as frames
 * run, so the tests alternate the two to give points different ages. The recording renderer holds
 * the draws of the latest frame, and the vertices are checked there in scene coordinates.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/ui/MotionStreak.h"
#include "tests/ui_nodes/UiFixture.h"

namespace engine {
namespace {

class MotionStreakTest : public UiFixture {
protected:
    MotionStreakTest() { textures.add("333.png", 8, 8); }
    MotionStreak* streak(float fade, float minSegment, float stroke) {
        MotionStreak* s =
            MotionStreak::create(fade, minSegment, stroke, Color3B::white(), "333.png");
        s->setBlendMode(BlendMode::Additive);
        return s;
    }
};

TEST_F(MotionStreakTest, LaysPointsOnlyWhereItMovedFarEnough) {
    // With no minimum segment any real movement lays a point; only the repeated 10 is dropped.
    MotionStreak* any = streak(0.3f, 0, 1);
    for (float x : {0.0f, 10.0f, 10.0f, 20.0f}) {
        any->setPosition(x, 0);
    }
    EXPECT_EQ(any->getPointCount(), 3u);  // standing still lays nothing

    // The distance is measured from the last point laid, not from the last position. The step to
    // 10 is too short, but 20 is 20 away from 0 and counts.
    MotionStreak* coarse = streak(0.3f, 15, 1);
    for (float x : {0.0f, 10.0f, 20.0f, 30.0f, 40.0f}) {
        coarse->setPosition(x, 0);
    }
    EXPECT_EQ(coarse->getPointCount(), 3u);  // 0, 20, 40
    EXPECT_EQ(MotionStreak::create(0.3f, 0, 1, Color3B::white(), nullptr), nullptr);
}

TEST_F(MotionStreakTest, PointsFadeAndGoAfterTheFadeTime) {
    // A stroke of 4 reaches 2 to each side of the path, so at the parent's y of 50 the ribbon runs
    // from 48 to 52. Had the scale of 3 below been applied, these bounds would not hold.
    MotionStreak* s = streak(0.3f, 0, 4);
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->addChild(s);
    scene->addChild(parent);
    s->setScale(3.0f);  // drawn in the parent's space: its own transform does not bend it
    s->setPosition(0, 0);
    frames(6);  // 0.1 s
    s->setPosition(10, 0);
    frames(6);
    s->setPosition(20, 0);
    frames(1);
    ASSERT_EQ(renderer.draws.size(), 1u);
    const auto& draw = renderer.draws[0];
    EXPECT_EQ(draw.blend, BlendMode::Additive);
    EXPECT_EQ(draw.texture, s->getTexture());
    ASSERT_EQ(draw.vertices.size(), 12u);  // two segments of two triangles
    float lowest = 1e9f, highest = -1e9f;
    for (const Vertex& v : draw.vertices) {
        lowest = std::min(lowest, v.y);
        highest = std::max(highest, v.y);
        EXPECT_GE(v.x, 100.0f);
        EXPECT_LE(v.x, 120.0f);
    }
    EXPECT_FLOAT_EQ(lowest, 48.0f);
    EXPECT_FLOAT_EQ(highest, 52.0f);
    // The oldest point is the faintest.
    EXPECT_LT(draw.vertices[0].color.a, draw.vertices[4].color.a);

    // Now 25 frames have run, about 0.42 s. The points are about 0.42, 0.32 and 0.22 s old, so one
    // survives, and a single point makes no segment to draw.
    frames(12);  // the first two points are past 0.3 s
    EXPECT_EQ(s->getPointCount(), 1u);
    EXPECT_TRUE(renderer.draws.empty());
    s->setPosition(30, 0);
    s->reset();
    EXPECT_EQ(s->getPointCount(), 0u);
}

}  // namespace
}  // namespace engine
