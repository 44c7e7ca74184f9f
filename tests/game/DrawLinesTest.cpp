#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Classes/DrawLines.h"
#include "Classes/KnifeTrailRibbon.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "engine/core/TouchDispatcher.h"
#include "tests/engine/EngineTeardown.h"
#include "tests/engine/RecordingRenderer.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A trail alone on the stage of a 480 × 320 window, taking touches, with the finger moved
// through the director's dispatcher as the window would move it.
class DrawLinesTest : public ::testing::Test {
protected:
    DrawLinesTest() {
        engine::Director& director = engine::Director::getInstance();
        director.setFrameSize(engine::Size(480.0f, 320.0f));
        director.setDesignResolutionSize(480.0f, 320.0f, engine::ResolutionPolicy::NoBorder);
        engine::Scene* scene = engine::Scene::create();
        trail_ = DrawLines::create();
        scene->addChild(trail_);
        director.runWithScene(scene);
        trail_->setTouchEnabled(true);
        director.mainLoop(0.0f);
    }
    ~DrawLinesTest() override {
        engine::Director::getInstance().setRenderer(nullptr);
        engine::dropEngineState();
    }

    void down(engine::Point at) {
        place(at);
        dispatcher().touchesBegan({finger_.get()});
    }
    void move(engine::Point to) {
        place(to);
        dispatcher().touchesMoved({finger_.get()});
    }
    void up() { dispatcher().touchesEnded({finger_.get()}); }
    void cancel() { dispatcher().touchesCancelled({finger_.get()}); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Director::getInstance().mainLoop(kFrame);
        }
    }
    // A swipe to the right from x = 300 laying down one stored point every 6 points.
    void swipe(int points) {
        down(engine::Point(300.0f, 150.0f));
        for (int i = 1; i < points; ++i) {
            move(engine::Point(300.0f + 6.0f * static_cast<float>(i), 150.0f));
        }
    }
    // What the trail draws now, without the frame that would shorten it first.
    std::vector<engine::RecordingRenderer::Draw> drawn() {
        engine::RecordingRenderer renderer;
        trail_->visit(renderer, engine::AffineTransform::identity());
        return renderer.draws;
    }

    DrawLines* trail_ = nullptr;

private:
    engine::TouchDispatcher& dispatcher() {
        return engine::Director::getInstance().getTouchDispatcher();
    }
    void place(engine::Point at) {
        engine::Director& director = engine::Director::getInstance();
        finger_->setTouchInfo(director.convertToUI(at), at);
    }

    engine::AutoreleasePool pool_;
    engine::RefPtr<engine::Touch> finger_{engine::Touch::create(1)};
};

TEST_F(DrawLinesTest, ATouchLeftOfTheKnifesReachStartsTheTrailAtItsEdge) {
    down(engine::Point(100.0f, 120.0f));
    ASSERT_EQ(trail_->getPointCount(), 1);
    EXPECT_TRUE(trail_->getTrailPoints()[0].fuzzyEquals(engine::Point(288.0f, 120.0f)));
    // A move further left is held at the edge too, and so is too close to be stored.
    move(engine::Point(50.0f, 122.0f));
    EXPECT_EQ(trail_->getPointCount(), 1);
    move(engine::Point(50.0f, 126.0f));
    ASSERT_EQ(trail_->getPointCount(), 2);
    EXPECT_TRUE(trail_->getTrailPoints()[1].fuzzyEquals(engine::Point(288.0f, 126.0f)));
}

TEST_F(DrawLinesTest, PointsCloserThanFiveToTheLastAreNotStored) {
    down(engine::Point(300.0f, 100.0f));
    move(engine::Point(303.0f, 100.0f));
    EXPECT_EQ(trail_->getPointCount(), 1) << "3 points from the first";
    move(engine::Point(306.0f, 100.0f));
    ASSERT_EQ(trail_->getPointCount(), 2) << "6 points from the first";
    EXPECT_TRUE(trail_->getTrailPoints()[1].fuzzyEquals(engine::Point(306.0f, 100.0f)));
}

TEST_F(DrawLinesTest, SixteenPointsRollTheOldestOutAndASwipeStopsAfter150Points) {
    swipe(16);
    ASSERT_EQ(trail_->getPointCount(), 16);
    move(engine::Point(396.0f, 150.0f));
    ASSERT_EQ(trail_->getPointCount(), 16);
    EXPECT_FLOAT_EQ(trail_->getTrailPoints().front().x, 306.0f);
    EXPECT_FLOAT_EQ(trail_->getTrailPoints().back().x, 396.0f);
    // 96 points so far; the next 54 still draw, everything after them does not.
    for (float x = 402.0f; x <= 450.0f; x += 6.0f) {
        move(engine::Point(x, 150.0f));
    }
    EXPECT_FLOAT_EQ(trail_->getTrailPoints().back().x, 450.0f);
    move(engine::Point(456.0f, 150.0f));
    EXPECT_FLOAT_EQ(trail_->getTrailPoints().back().x, 450.0f);
    // Lifting the finger, or losing it to the window's focus, gives the next swipe its whole
    // length again.
    for (const bool lifted : {true, false}) {
        lifted ? up() : cancel();
        swipe(17);
        EXPECT_FLOAT_EQ(trail_->getTrailPoints().back().x, 396.0f) << "lifted " << lifted;
    }
}

TEST_F(DrawLinesTest, ALiftedSixteenPointTrailShortensToTwoIn28FramesAndIsThenNotDrawn) {
    swipe(16);
    up();
    int framesToTwo = 0;
    while (trail_->getPointCount() > 2 && framesToTwo < 100) {
        EXPECT_EQ(drawn().size(), 1u) << "at " << trail_->getPointCount() << " points";
        frames(1);
        ++framesToTwo;
    }
    // One point every second frame: 14 points in 27 or 28 frames, as the alternation stands.
    EXPECT_GE(framesToTwo, 27);
    EXPECT_LE(framesToTwo, 28);
    EXPECT_TRUE(drawn().empty()) << "two points draw nothing";
    frames(10);
    EXPECT_EQ(trail_->getPointCount(), 2);
}

TEST_F(DrawLinesTest, APausedDirectorKeepsTheTrailAsItWas) {
    swipe(10);
    engine::Director::getInstance().pause();
    frames(30);
    EXPECT_EQ(trail_->getPointCount(), 10);
    engine::Director::getInstance().resume();
    frames(2);
    EXPECT_EQ(trail_->getPointCount(), 9);
}

TEST_F(DrawLinesTest, TheRibbonIsOneUntexturedDrawOfOpaqueTriangles) {
    swipe(16);
    const std::vector<engine::RecordingRenderer::Draw> draws = drawn();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].texture, nullptr);
    EXPECT_EQ(draws[0].blend, engine::BlendMode::Normal);
    EXPECT_EQ(draws[0].vertices.size(), 6u + 12u * 13u);
    for (const engine::Vertex& v : draws[0].vertices) {
        EXPECT_EQ(v.color.a, 255);
    }
}

// The geometry itself, on points laid out by hand.
std::vector<engine::Point> straightTrail(int n, float spacing) {
    std::vector<engine::Point> points;
    for (int i = 0; i < n; ++i) {
        points.emplace_back(300.0f + spacing * static_cast<float>(i), 100.0f);
    }
    return points;
}

TEST(KnifeTrailRibbon, TooFewPointsDrawNothingAndEachStepAddsFourTriangles) {
    for (const auto& [count, vertices] :
         {std::pair{0, 0u}, {2, 0u}, {3, 6u}, {4, 18u}, {16, 162u}}) {
        const std::vector<engine::Point> points = straightTrail(std::max(count, 1), 10.0f);
        EXPECT_EQ(KnifeTrailRibbon::build(points.data(), count, 1.0f).size(), vertices)
            << count << " points";
    }
    EXPECT_TRUE(KnifeTrailRibbon::build(nullptr, 5, 1.0f).empty());
}

TEST(KnifeTrailRibbon, ThePointRunsOnPastTheNewestPointAndTheEdgesWidenTowardTheHead) {
    const std::vector<engine::Point> points = straightTrail(16, 10.0f);
    for (float scale : {1.0f, 2.0f}) {
        const std::vector<engine::Vertex> v = KnifeTrailRibbon::build(points.data(), 16, scale);
        // The head's first triangle: the tip, the point behind the newest, its left edge.
        EXPECT_FLOAT_EQ(v[0].x, 450.0f + 10.0f * scale);
        EXPECT_FLOAT_EQ(v[0].y, 100.0f);
        EXPECT_EQ(v[0].color, engine::Color4B(255, 255, 255, 255));
        EXPECT_FLOAT_EQ(v[1].x, 440.0f);
        // Heading along +x the left edge lies below the centre line, the right above it.
        EXPECT_FLOAT_EQ(v[2].x, 440.0f);
        EXPECT_FLOAT_EQ(v[2].y, 100.0f - 7.0f) << "point 14: 14 × 0.5";
        EXPECT_EQ(v[2].color, engine::Color4B(255, 200, 0, 255));
        EXPECT_FLOAT_EQ(v[4].y, 100.0f + 7.0f);
        EXPECT_EQ(v[4].color, engine::Color4B(255, 255, 0, 255));
    }
    // Toward the tail the half width stops narrowing at 3: the last step's far edge is point 1.
    const std::vector<engine::Vertex> v = KnifeTrailRibbon::build(points.data(), 16, 1.0f);
    const engine::Vertex& lastLeft = v[v.size() - 12 + 5];
    EXPECT_FLOAT_EQ(lastLeft.x, 310.0f);
    EXPECT_FLOAT_EQ(lastLeft.y, 97.0f);
}

TEST(KnifeTrailRibbon, EdgesFollowTheStoredDirectionAtEachPoint) {
    // Up and then to the left: at the corner the edges lie across the upward stretch.
    const std::vector<engine::Point> points = {
        {300.0f, 100.0f}, {300.0f, 110.0f}, {300.0f, 120.0f}, {290.0f, 120.0f}};
    const std::vector<engine::Vertex> v = KnifeTrailRibbon::build(points.data(), 4, 1.0f);
    ASSERT_EQ(v.size(), 18u);
    EXPECT_FLOAT_EQ(v[0].x, 280.0f) << "the tip runs on to the left";
    // Point 2's edges, heading up (θ = 90°): left at +3 in x, right at −3.
    EXPECT_NEAR(v[2].x, 303.0f, 1e-4f);
    EXPECT_NEAR(v[2].y, 120.0f, 1e-4f);
    EXPECT_NEAR(v[4].x, 297.0f, 1e-4f);
}

}  // namespace
