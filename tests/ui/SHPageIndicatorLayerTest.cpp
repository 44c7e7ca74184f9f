/*
 * Checks the row of page dots: how it is laid out, how the current dot is marked and when a page
 * change is reported. The fixture builds a row of four dots whose selector records the current
 * page in heard_, and the tests then tap dots or set the page directly. Taps on another dot are
 * reported, whereas pages set from code are not.
 */
#include "ui/scroll/SHPageIndicatorLayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/MenuItemSprite.h"
#include "tests/ui/UiFixture.h"

namespace SHUI {
namespace {

// Nothing needs overriding: page changes arrive through the selector set in make(), and this
// object just serves as the target.
class Listener : public SHPageIndexProtocol {};

// Four dots of 8 × 8 points, 5 apart, centred on (240, 40): their centres are at x = 220.5,
// 233.5, 246.5 and 259.5.
class SHPageIndicatorLayerTest : public UiTest {
protected:
    SHPageIndicatorLayerTest() {
        scene_ = runScene();
        addImage("dot.png", 8, 8, 120);
        addImage("dot-on.png", 8, 8, 250);
    }
    SHPageIndicatorLayer* make(const std::string& highlight) {
        // The factory returns null for an image it cannot load, and the result is used at once, so
        // the constructor has to register the images first.
        SHPageIndicatorLayer* dots =
            SHPageIndicatorLayer::pageIndicatorWithImage("dot.png", highlight);
        dots->setPosition(240.0f, 40.0f);
        dots->setPageCount(4);
        dots->setTarget(&listener_);
        dots->setPageChangeSelector([this](SHPageIndicatorLayer* layer) {
            heard_.push_back(static_cast<int>(layer->getCurrentPage()));
        });
        scene_->addChild(dots);
        return dots;
    }
    static engine::MenuItemSprite* dot(SHPageIndicatorLayer* dots, int page) {
        // Dots are found by tag, counted up from kFirstDotTag. With a page count of 0 there is no
        // menu to search.
        return static_cast<engine::MenuItemSprite*>(
            dots->getMenu()->getChildByTag(SHPageIndicatorLayer::kFirstDotTag + page));
    }
    static std::vector<int> greys(SHPageIndicatorLayer* dots) {
        std::vector<int> tints;
        for (int i = 0; i < 4; ++i) {
            tints.push_back(dot(dots, i)->getColor().r);
        }
        return tints;
    }

    engine::Scene* scene_ = nullptr;
    Listener listener_;
    std::vector<int> heard_;
};

TEST_F(SHPageIndicatorLayerTest, TappingADotMakesItCurrentAndTellsTheTarget) {
    SHPageIndicatorLayer* dots = make("");
    // Five gaps belong to four dots: three between them and one at each end. The row is 57 wide,
    // so the first centre is 240 - 28.5 + 5 + 4 = 220.5.
    EXPECT_EQ(dots->getPageIndicatorSize(), engine::Size(4 * 8 + 5 * 5, 8.0f));
    EXPECT_EQ(greys(dots), (std::vector<int>{255, 166, 166, 166}));
    tap({246.5f, 40.0f});
    EXPECT_EQ(dots->getCurrentPage(), 2u);
    EXPECT_EQ(greys(dots), (std::vector<int>{166, 166, 255, 166}));
    tap({246.5f, 40.0f});
    tap({220.5f, 40.0f});
    EXPECT_EQ(heard_, (std::vector<int>{2, 0})) << "the current dot is no change";
}

TEST_F(SHPageIndicatorLayerTest, SettingThePageMovesTheHighlight) {
    SHPageIndicatorLayer* dots = make("dot-on.png");
    // The cache hands back the same texture object for the same name, so comparing pointers is
    // enough.
    engine::Texture2D* on = engine::TextureCache::getInstance()->addImage("dot-on.png");
    const auto picture = [&dots](int page) {
        return static_cast<engine::Sprite*>(dot(dots, page)->getNormalImage())->getTexture();
    };
    EXPECT_EQ(picture(0), on);
    dots->setCurrentPage(3);
    // Pages run from 0 to 3, so 4 is out of range and the current page stays 3.
    dots->setCurrentPage(4);
    EXPECT_EQ(dots->getCurrentPage(), 3u);
    EXPECT_EQ(picture(3), on);
    EXPECT_NE(picture(0), on);
    EXPECT_TRUE(heard_.empty()) << "only taps are told";

    // Page 3 no longer exists in a row of two, and the current page goes back to 0 instead of to
    // the last dot.
    dots->setPageCount(2);
    EXPECT_EQ(dots->getCurrentPage(), 0u);
    EXPECT_EQ(dots->getMenu()->getChildrenCount(), 2u);
    dots->setPageCount(0);
    EXPECT_EQ(dots->getMenu(), nullptr);
    EXPECT_EQ(SHPageIndicatorLayer::pageIndicatorWithImage("missing.png", ""), nullptr);
}

}  // namespace
}  // namespace SHUI
