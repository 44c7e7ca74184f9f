/*
 * Drives a pager with a simulated finger and checks where its content comes to rest, which page it
 * reports and what other widgets learn of it. The fixture puts five pages in a running scene;
 * press, drag and lift feed the touch dispatcher, and frames() then lets a snap or a timed move
 * play out. The offset runs negative as pages advance, so page n rests at -300 * n. The button on
 * the first page and the recording delegate note what reached them, for comparison with the
 * pager's own state.
 */
#include "ui/scroll/SHScrollPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/AudioEngine.h"
#include "tests/ui/UiFixture.h"
#include "ui/scroll/SHIndicator.h"

namespace SHUI {
namespace {

using engine::Point;

// What a menu button does: claims touches on its area at −128, fires when the finger lifts on
// it.
class PageButton : public engine::Layer {
public:
    static PageButton* create(std::function<void()> pressed) {
        auto* button = engine::createAutoreleased<PageButton>();
        button->pressed_ = std::move(pressed);
        button->setContentSize({80.0f, 40.0f});
        button->setTouchPriority(kModalTouchPriority);
        button->setTouchEnabled(true);
        return button;
    }
    // Claiming the touch brings the later lift here even if the finger has left the button by
    // then, which is why onTouchEnded tests the area again.
    bool onTouchBegan(engine::Touch* touch) override { return contains(touch); }
    void onTouchEnded(engine::Touch* touch) override {
        if (contains(touch)) {
            pressed_();
        }
    }

private:
    bool contains(engine::Touch* touch) const {
        // Measured in the button's own space, so the area travels with the scrolled page. Edges
        // count as inside.
        const Point p = convertToNodeSpace(touch->getLocation());
        return p.x >= 0 && p.y >= 0 && p.x <= getContentSize().width &&
               p.y <= getContentSize().height;
    }
    std::function<void()> pressed_;
};

class RecordingDelegate : public SHIndicatorDelegate {
public:
    void gotoPage(int page) override { pages.push_back(page); }
    std::vector<int> pages;
};

// Five pages of 300 × 200 points, the view's lower-left corner at (90, 60); a button on the
// first page covers (100 … 180, 80 … 120) on screen.
class SHScrollPageTest : public UiTest {
protected:
    void SetUp() override {
        scene_ = runScene();
        pager_ = SHScrollPage::create({300.0f, 200.0f}, nullptr);
        pager_->setPosition(90.0f, 60.0f);
        for (int i = 0; i < 5; ++i) {
            engine::Layer* page = engine::Layer::create();
            if (i == 0) {
                PageButton* button = PageButton::create([this] {
                    // Asks the pager at the moment of the lift: a press that ends a swipe raises
                    // presses_ but not this counter.
                    pressesIgnoringSwipe_ += pager_->getIsMoved() ? 0 : 1;
                    ++presses_;
                });
                button->setPosition(10.0f, 20.0f);
                page->addChild(button);
            }
            pager_->addPage(page);
        }
        pager_->setIndicatorDelegate(&delegate_);
        scene_->addChild(pager_);
    }
    float offset() const { return pager_->getContentOffset().x; }
    // One jump from start to end. The default height of 160 is inside the view, which spans 60 to
    // 260, but above the button, so such a swipe misses it.
    void swipe(float fromX, float toX, float y = 160.0f) {
        press({fromX, y});
        drag({toX, y});
        lift();
    }

    engine::Scene* scene_ = nullptr;
    SHScrollPage* pager_ = nullptr;
    RecordingDelegate delegate_;
    int presses_ = 0;
    int pressesIgnoringSwipe_ = 0;
};

TEST_F(SHScrollPageTest, PagesSitSideBySideInTheContainer) {
    ASSERT_EQ(pager_->getPagesNumber(), 5);
    EXPECT_EQ(pager_->getPagesArray()[3]->getPosition(), Point(900.0f, 0.0f));
    EXPECT_EQ(pager_->getPagesArray()[3]->getContentSize(), engine::Size(300.0f, 200.0f));
    pager_->removeAllPages();
    EXPECT_EQ(pager_->getPagesNumber(), 0);
    EXPECT_EQ(pager_->getContainer()->getChildrenCount(), 0u);
}

TEST_F(SHScrollPageTest, ReleasingSnapsToTheNearestPage) {
    swipe(240.0f, 210.0f);
    EXPECT_FLOAT_EQ(offset(), -30.0f) << "the content followed the finger";
    // Long enough for the snap to finish: one frame starts the clock and the other 12 make 12/60 =
    // 0.2 s.
    frames(13);
    EXPECT_FLOAT_EQ(offset(), 0.0f) << "30 of 300 points snaps back";
    EXPECT_EQ(pager_->getCurrentPage(), 0);

    swipe(240.0f, 180.0f);
    frames(13);
    EXPECT_FLOAT_EQ(offset(), 0.0f) << "exactly a fifth of the page is not yet beyond it";

    swipe(240.0f, 170.0f);
    frames(13);
    EXPECT_FLOAT_EQ(offset(), -300.0f) << "70 points moves on";
    EXPECT_EQ(pager_->getCurrentPage(), 1);
    swipe(200.0f, 260.0f);
    frames(13);
    EXPECT_EQ(pager_->getCurrentPage(), 1) << "nor to the right";
    swipe(200.0f, 270.0f);
    frames(13);
    EXPECT_EQ(pager_->getCurrentPage(), 0);
    // Five swipes give five reports: a release that returns to the same page is reported too.
    EXPECT_EQ(delegate_.pages, (std::vector<int>{0, 0, 1, 1, 0}));
}

TEST_F(SHScrollPageTest, TheEndsCanBePulledOnlyAnEighthOfAPage) {
    press({150.0f, 160.0f});
    // Steps of 10 matter: offsets 10, 20 and 30 are accepted and 40 is refused whole, so the
    // content stays at 30 instead of being cut to 37.5.
    for (float x = 160.0f; x <= 250.0f; x += 10.0f) {
        drag({x, 160.0f});
    }
    // 37.5 points is an eighth: the finger at +40 no longer drags.
    EXPECT_FLOAT_EQ(offset(), 30.0f);
    lift();
    frames(13);
    EXPECT_FLOAT_EQ(offset(), 0.0f);

    // A duration of 0 places the content at once, with no frames to run.
    pager_->gotoPage(4, 0.0f);
    press({300.0f, 160.0f});
    for (float x = 290.0f; x >= 200.0f; x -= 10.0f) {
        drag({x, 160.0f});
    }
    EXPECT_FLOAT_EQ(offset(), -1200.0f - 30.0f);
    lift();
    frames(13);
    EXPECT_FLOAT_EQ(offset(), -1200.0f);
    EXPECT_EQ(pager_->getCurrentPage(), 4);
}

TEST_F(SHScrollPageTest, SmallMovesAreATapAndAddUpToASwipe) {
    // 7/160 inch at 160 dots per inch and one pixel per point: 7 points.
    press({140.0f, 100.0f});
    // The distance is the root of 5 * 5 + 3 * 3, about 5.8 points, so below 7.
    drag({145.0f, 103.0f});
    EXPECT_FALSE(pager_->getIsMoved());
    EXPECT_FLOAT_EQ(offset(), 0.0f);
    lift();
    EXPECT_EQ(pressesIgnoringSwipe_, 1) << "the button works";

    press({140.0f, 100.0f});
    drag({145.0f, 100.0f});
    // Another step of 5 points, but 10 from the press, which passes the threshold.
    drag({150.0f, 100.0f});
    EXPECT_TRUE(pager_->getIsMoved());
    EXPECT_FLOAT_EQ(offset(), 10.0f) << "measured from where the touch began";
    lift();
    // The button moved 10 points with the content, to x 110 … 190, so the lift at 150 still falls
    // on it.
    EXPECT_EQ(presses_, 2) << "the button saw the lift";
    EXPECT_EQ(pressesIgnoringSwipe_, 1) << "and ignored it as a swipe";
}

TEST_F(SHScrollPageTest, TheThresholdIsInScreenPixels) {
    // Two pixels a point: 3.5 points are enough.
    director().setFrameSize({960.0f, 640.0f});
    director().setDesignResolutionSize(480.0f, 320.0f, engine::ResolutionPolicy::ShowAll);
    press({140.0f, 100.0f});
    // 4 points are 8 pixels here, past the 7 needed; at one pixel a point this would still be a
    // tap.
    drag({144.0f, 100.0f});
    EXPECT_TRUE(pager_->getIsMoved());
    lift();
}

TEST_F(SHScrollPageTest, TouchesOutsideTheViewAreNotTaken) {
    TouchProbe* below = TouchProbe::create();
    scene_->addChild(below);
    // x = 60 is left of the view, which begins at 90. The moved flag is up after such a tap and
    // comes down with the next still tap inside.
    tap({60.0f, 160.0f});
    EXPECT_TRUE(pager_->getIsMoved());
    EXPECT_EQ(below->began, 1);
    tap({240.0f, 160.0f});
    EXPECT_FALSE(pager_->getIsMoved());
    EXPECT_EQ(below->began, 2) << "the pager never swallows";
}

TEST_F(SHScrollPageTest, GoingToAPageIsClampedAndReported) {
    pager_->gotoPage(7, 0.0f);
    EXPECT_EQ(pager_->getCurrentPage(), 4);
    EXPECT_FLOAT_EQ(offset(), -1200.0f);
    pager_->gotoPage(-1, 0.0f);
    EXPECT_EQ(pager_->getCurrentPage(), 0);
    // The delegate hears the pages after clamping, not the 7 and -1 asked for.
    EXPECT_EQ(delegate_.pages, (std::vector<int>{4, 0}));
    pager_->gotoPage(2, 0.5f);
    // The first frame starts the clock, so 16 frames are 15/60 = 0.25 s of the move.
    frames(16);
    EXPECT_FLOAT_EQ(offset(), -300.0f) << "half way after 0.25 s";
    frames(15);
    EXPECT_FLOAT_EQ(offset(), -600.0f);
}

TEST_F(SHScrollPageTest, ArrowsStepAPageButNotDuringASwipe) {
    engine::AudioEngine::getInstance().clearJournal();
    press({240.0f, 160.0f});
    drag({200.0f, 160.0f});
    // The drag of 40 points counts as a swipe, so this arrow is refused; the WithoutScroll variant
    // steps regardless.
    pager_->clickRight(nullptr);
    EXPECT_EQ(pager_->getCurrentPage(), 0);
    pager_->clickRightWithoutScroll(nullptr);
    EXPECT_EQ(pager_->getCurrentPage(), 1);
    lift();
    for (int i = 0; i < 6; ++i) {
        pager_->clickRightWithoutScroll(nullptr);
    }
    EXPECT_EQ(pager_->getCurrentPage(), 4);
    frames(20);
    // A still tap lowers the moved flag, so that clickLeft is let through.
    tap({240.0f, 160.0f});
    pager_->clickLeft(nullptr);
    EXPECT_EQ(pager_->getCurrentPage(), 3);
    pager_->clickLeftWithoutScroll(nullptr);
    EXPECT_EQ(pager_->getCurrentPage(), 2);
    const auto& sounds = engine::AudioEngine::getInstance().journal();
    // Ten arrow calls leave nine sounds: the one refused during the swipe is silent, while steps
    // past the last page still sound.
    EXPECT_EQ(sounds.size(), 9u);
    EXPECT_EQ(sounds.front().file, "ALL_Btn.wav");
}

TEST_F(SHScrollPageTest, AnIndicatorFollowsThePager) {
    addImage("dot.png", 8, 6, 100);
    addImage("dot-on.png", 8, 6, 250);
    SHIndicator* dots = SHIndicator::create("dot.png", "dot-on.png", 5, 0, 4.0f);
    ASSERT_NE(dots, nullptr);
    EXPECT_TRUE(dots->isVisible());
    EXPECT_EQ(dots->getContentSize(), engine::Size(5 * 8 + 4 * 4, 6.0f));
    // Dots are tagged by index and placed by their centres: 8 wide plus a gap of 4 is a pitch of
    // 12, and half a dot is 4.
    EXPECT_EQ(dots->getChildByTag(2)->getPosition(), Point(2 * 12 + 4, 3.0f));
    pager_->setIndicatorDelegate(dots);

    const auto highlighted = [dots] {
        std::vector<int> on;
        // The cache returns the same texture for the same file, so comparing pointers tells which
        // picture a dot shows.
        engine::Texture2D* bright = engine::TextureCache::getInstance()->addImage("dot-on.png");
        for (int i = 0; i < 5; ++i) {
            if (static_cast<engine::Sprite*>(dots->getChildByTag(i))->getTexture() == bright) {
                on.push_back(i);
            }
        }
        return on;
    };
    EXPECT_EQ(highlighted(), std::vector<int>{0});
    pager_->gotoPage(9, 0.0f);
    EXPECT_EQ(dots->getCurrentPage(), 4);
    EXPECT_EQ(highlighted(), std::vector<int>{4});
    dots->setCurrentPage(1);
    EXPECT_EQ(highlighted(), std::vector<int>{1});

    EXPECT_FALSE(SHIndicator::create("dot.png", "dot-on.png", 1, 0, 4.0f)->isVisible());
    EXPECT_EQ(SHIndicator::create("missing.png", "dot-on.png", 3, 0, 4.0f), nullptr);
}

}  // namespace
}  // namespace SHUI
