/*
 * Drives a scroll view with synthetic touches and checks its content offset, its delegate calls,
 * its dispatch of touches and its clipping. The offset is the content's position relative to the
 * view, so scrolling right makes x negative, down to view width minus content width. Most of the
 * cases share one sideways pager and press, pull and release it through the fixture, letting
 * frames pass where motion has to play out. Clipping is checked apart, with a renderer that logs
 * pushes, draws and pops in one list so that their order can be compared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "tests/ui_nodes/UiFixture.h"

namespace engine {
namespace {

// Keeps the clip rectangles and where the draws fell between them.
class ClipRecordingRenderer : public RecordingRenderer {
public:
    void pushClip(const Rect& rect) override {
        events.push_back("push");
        clips.push_back(rect);
    }
    void popClip() override { events.push_back("pop"); }
    void drawQuads(const Texture2D* texture, const Vertex* vertices, std::size_t quadCount,
                   BlendMode blend) override {
        events.push_back("draw");
        // Forwarded so that the base class still records the quads; the clip calls above are
        // logged here alone.
        RecordingRenderer::drawQuads(texture, vertices, quadCount, blend);
    }
    std::vector<std::string> events;
    std::vector<Rect> clips;
};

class ScrollViewTest : public UiFixture {
protected:
    // A 300 × 100 view at (20, 10) onto content 900 × 100, scrolling sideways.
    ScrollView* pager() {
        Node* content = Node::create();
        content->setContentSize({900, 100});
        ScrollView* view = ScrollView::create({300, 100}, content);
        view->setDirection(ScrollView::Direction::Horizontal);
        view->setPosition(20, 10);
        scene->addChild(view);
        return view;
    }
    // Leaves the finger down at the target, so a test can look at the offset in mid-drag and must
    // call touchUp itself.
    void drag(const Point& from, const Point& to, int steps = 4) {
        touchDown(from);
        // One point beyond the threshold, sideways towards the target, turns the press into a drag
        // before the measured movement starts.
        touchMove(from + Point(ScrollView::kDragThreshold + 1, 0) * (to.x < from.x ? -1.f : 1.f));
        for (int i = 1; i <= steps; ++i) {
            // Steps are measured from the starting point, so the last one lands exactly on the
            // target: {250, 50} to {150, 80} passes {225, 57.5} first.
            touchMove(from.lerp(to, static_cast<float>(i) / static_cast<float>(steps)));
        }
    }
};

TEST_F(ScrollViewTest, DragFollowsTheFingerAlongItsDirectionOnly) {
    ScrollView* view = pager();
    // 300 of view minus 900 of content gives -600, the offset at which the last page fills the
    // view.
    EXPECT_EQ(view->minContainerOffset(), Point(-600, 0));
    EXPECT_EQ(view->maxContainerOffset(), Point(0, 0));
    drag({250, 50}, {150, 80});
    // The threshold is not a jump: only what followed it moves the content.
    EXPECT_FLOAT_EQ(view->getContentOffset().x, -(100.0f - ScrollView::kDragThreshold - 1));
    EXPECT_EQ(view->getContentOffset().y, 0.0f);
    EXPECT_TRUE(view->isTouchMoved());
    touchUp({150, 80});
    frames(120);  // glides, slows down and stays inside
    EXPECT_LE(view->getContentOffset().x, 0.0f);
    EXPECT_GE(view->getContentOffset().x, -600.0f);
}

TEST_F(ScrollViewTest, BouncingViewsSpringBackAndStiffOnesStopAtTheEnds) {
    ScrollView* view = pager();
    drag({50, 50}, {250, 50});  // pull the first page right
    const float pulled = view->getContentOffset().x;
    EXPECT_GT(pulled, 0.0f);
    // The finger travels 200 points past the end, yet the content may follow by 60 at most.
    EXPECT_LE(pulled, 0.2f * 300);  // at most a fifth of the view
    touchUp({250, 50});
    frames(30);
    EXPECT_EQ(view->getContentOffset(), Point(0, 0));

    view->setBounceable(false);
    drag({50, 50}, {250, 50});
    EXPECT_EQ(view->getContentOffset().x, 0.0f);
    touchUp({250, 50});
    // With bouncing off, an offset set from code is held to the same range: -1000 becomes -600.
    view->setContentOffset({-1000, 0});
    EXPECT_EQ(view->getContentOffset(), Point(-600, 0));
}

TEST_F(ScrollViewTest, AnimatedOffsetLandsExactlyAndReportsEveryFrame) {
    ScrollView* view = pager();
    struct Counter : ScrollViewDelegate {
        int scrolls = 0;
        void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    } counter;
    view->setDelegate(&counter);
    view->setContentOffsetInDuration({-300, 0}, 0.3f);
    frames(10);
    const float midway = view->getContentOffset().x;
    EXPECT_LT(midway, 0.0f);
    EXPECT_GT(midway, -300.0f);
    frames(15);
    EXPECT_EQ(view->getContentOffset(), Point(-300, 0));
    // 0.3 seconds is 18 frames at 60 a second, so one report per frame gives at least 18 within
    // the 25 frames run.
    EXPECT_GE(counter.scrolls, 18);
    // The counter lives on this function's stack while the scene keeps the view, so the view must
    // let go of it here.
    view->setDelegate(nullptr);
}

TEST_F(ScrollViewTest, TakesOnlyTouchesInsideTheViewAndPassesThemOn) {
    ScrollView* view = pager();
    // Puts the view ahead of the delegate at 0, so that what arrives below shows what the view let
    // through.
    view->setTouchPriority(-128);
    struct Below : TargetedTouchDelegate {
        int began = 0;
        bool onTouchBegan(Touch*) override { return ++began, true; }
    } below;
    director().getTouchDispatcher().addTargetedDelegate(&below, 0, true);
    touchDown({10, 50});  // left of the view
    EXPECT_FALSE(view->isDragging());
    touchUp({10, 50});
    touchDown({100, 50});
    EXPECT_TRUE(view->isDragging());
    touchUp({100, 50});
    // One touch missed the view and one was dragged by it; both got here.
    EXPECT_EQ(below.began, 2);  // a scroll view does not swallow
    director().getTouchDispatcher().removeDelegate(&below);
}

TEST_F(ScrollViewTest, DrawsItsContentInsideAClipOfTheViewRectangle) {
    ClipRecordingRenderer clipRenderer;
    director().setRenderer(&clipRenderer);
    textures.add("page.png", 900, 100);
    Node* holder = Node::create();
    holder->setPosition(5, 5);
    scene->addChild(holder);
    Sprite* page = Sprite::createWithTexture(textures.textureForFile("page.png"));
    page->setAnchorPoint({0, 0});
    ScrollView* view = ScrollView::create({300, 100}, page);
    view->setPosition(20, 10);
    holder->addChild(view);
    frames(1);
    EXPECT_EQ(clipRenderer.events, (std::vector<std::string>{"push", "draw", "pop"}));
    // The clip is in world coordinates: the holder's (5, 5) plus the view's (20, 10) gives (25,
    // 15).
    EXPECT_EQ(clipRenderer.clips[0], Rect(25, 15, 300, 100));

    clipRenderer.events.clear();
    view->setClippingToBounds(false);
    frames(1);
    EXPECT_EQ(clipRenderer.events, (std::vector<std::string>{"draw"}));
    // The local renderer dies with this function, before the fixture's destructor runs, so the
    // director gets the fixture's one back first.
    director().setRenderer(&renderer);
}

}  // namespace
}  // namespace engine
