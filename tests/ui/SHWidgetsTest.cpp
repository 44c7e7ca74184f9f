/*
 * Checks the small widgets one by one: a backdrop scaled to the window, a screen that hears keys,
 * a view that blocks touches while work goes on, a number badge and labels built from glyph
 * pictures. Each test writes the PNG files its widgets need before creating them, then drives the
 * widgets with window sizes, keys, taps or frames. Pictures are recognised by texture pointer,
 * since the shared cache returns the same object for the same file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "tests/ui/UiFixture.h"
#include "ui/widget/BRUtility.h"
#include "ui/widget/SHActivityView.h"
#include "ui/widget/SHBadgeNumber.h"
#include "ui/widget/SHBgLayer.h"
#include "ui/widget/SHKeyPadScence.h"

namespace SHUI {
namespace {

using engine::Point;

class SHBgLayerTest : public UiTest {
protected:
    // The game's design resolution on a window of that many pixels.
    void window(float width, float height) {
        // The design height stays 320 and the width follows the window's shape: 1920 × 1080 gives
        // about 568.9 × 320, and 1024 × 768 about 426.7 × 320.
        director().setFrameSize({width, height});
        director().setDesignResolutionSize(320.0f * width / height, 320.0f,
                                           engine::ResolutionPolicy::NoBorder);
    }
};

// A picture larger than 480 × 320 both ways is scaled by its own size, the others as if they were
// 480 × 320. The larger of the two ratios is used, so the shorter side cannot leave a gap.
TEST_F(SHBgLayerTest, TheBackgroundCoversTheWholeWindow) {
    addImage("large.png", 1024, 768);
    addImage("small.png", 480, 320);
    // Larger one way only: stretched as the design area would be, not by its own size.
    addImage("banner.png", 1024, 300);
    struct Case {
        const char* file;
        float frameWidth, frameHeight;
        float scale;
    };
    const float wide = 320.0f * 16.0f / 9.0f;
    // At 1920 × 1080 large.png needs 568.9 / 1024 = 0.556 across and 320 / 768 = 0.417 up, so
    // 0.556 is used. At 1024 × 768 small.png needs 0.889 across but 1 up, hence 1. The banner gets
    // 568.9 / 480 = 1.185, where its own size would have given 320 / 300 = 1.067.
    const Case cases[] = {
        {"large.png", 1920.0f, 1080.0f, std::max(wide / 1024.0f, 320.0f / 768.0f)},
        {"small.png", 1920.0f, 1080.0f, wide / 480.0f},
        {"small.png", 1024.0f, 768.0f, 1.0f},
        {"large.png", 960.0f, 640.0f, std::max(480.0f / 1024.0f, 320.0f / 768.0f)},
        {"banner.png", 1920.0f, 1080.0f, wide / 480.0f},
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
        // The slack absorbs float rounding where the picture fits the window exactly, as large.png
        // does across.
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
    // Both pictures are expected at 568.9 / 480, about 1.185, although the second has half the
    // pixels each way.
    EXPECT_FLOAT_EQ(layer->getBackgroundSprite()->getScale(), scale);
    EXPECT_EQ(SHBgLayer::create("missing.png"), nullptr);
    // The cast selects the overload that takes a texture rather than a file name.
    EXPECT_EQ(SHBgLayer::create(static_cast<engine::Texture2D*>(nullptr)), nullptr);
}

class CountingKeys : public SHKeyPadScence {
public:
    void keyBackClicked() override { ++backs; }
    int backs = 0;
};

using SHKeyPadScenceTest = UiTest;

// dispatchKey tells whether a listener took the key, so it is false before the screen joins the
// running scene and again after it leaves.
TEST_F(SHKeyPadScenceTest, ScreensHearTheKeysWhileOnStage) {
    engine::Scene* scene = runScene();
    auto* screen = engine::createAutoreleased<CountingKeys>();
    engine::KeypadDispatcher& keys = director().getKeypadDispatcher();
    EXPECT_FALSE(keys.dispatchKey(engine::KeypadKey::Back));
    scene->addChild(screen);
    EXPECT_TRUE(keys.dispatchKey(engine::KeypadKey::Back));
    EXPECT_TRUE(keys.dispatchKey(engine::KeypadKey::Menu)) << "the menu key does nothing here";
    // Still 1 after the menu key, which was taken without reaching keyBackClicked. Read before the
    // removal below, which may drop the last reference to the screen.
    EXPECT_EQ(screen->backs, 1);
    screen->removeFromParent();
    EXPECT_FALSE(keys.dispatchKey(engine::KeypadKey::Back));
}

// A scene with a game layer taking touches at 0 and a menu button covering (200 … 280,
// 140 … 180), as a screen under an activity view has.
class SHActivityViewTest : public UiTest {
protected:
    SHActivityViewTest() {
        scene_ = runScene();
        for (int i = 1; i <= 12; ++i) {
            // The activity view's spinner takes its pictures from these twelve files, so they must
            // exist before a test shows one.
            addImage("gt_zr" + std::to_string(i) + ".png", 16, 16, static_cast<std::uint8_t>(i));
        }
        game_ = TouchProbe::create();
        scene_->addChild(game_);
        engine::MenuItemSprite* item = engine::MenuItemSprite::create(
            sprite(80, 40), nullptr, nullptr, [this](engine::Ref*) { ++pressed_; });
        // A menu sits at the window's centre.
        scene_->addChild(engine::Menu::create({item}));
    }
    // Looks the view up by tag on every call, so it gives null once the view has been hidden; a
    // kept pointer would not show that.
    SHActivityView* activity() const {
        return static_cast<SHActivityView*>(scene_->getChildByTag(BRUtility::kActivityTag));
    }

    engine::Scene* scene_ = nullptr;
    TouchProbe* game_ = nullptr;
    int pressed_ = 0;
};

TEST_F(SHActivityViewTest, AModalViewBlocksEveryTouchMenusIncluded) {
    BRUtility::showActivity(true, "Loading", true);
    ASSERT_NE(activity(), nullptr);
    EXPECT_EQ(activity()->getZOrder(), BRUtility::kActivityZOrder);
    EXPECT_EQ(activity()->getOpacity(), 102);
    // The first tap lands on the menu button, the second on bare ground where the game layer would
    // take it. Both are needed, as the two listen at different priorities.
    tap({240.0f, 160.0f});
    tap({30.0f, 30.0f});
    EXPECT_EQ(pressed_, 0);
    EXPECT_EQ(game_->began, 0);
    BRUtility::hideActivity();
    EXPECT_EQ(activity(), nullptr);
    // Hiding when no view is shown must do nothing.
    BRUtility::hideActivity();
    // The button answering again shows that the block went away with the view.
    tap({240.0f, 160.0f});
    EXPECT_EQ(pressed_, 1);
}

// The view sits between the two listeners: the menu gets its touch first, while the game layer at
// 0 gets neither tap.
TEST_F(SHActivityViewTest, AViewThatIsNotModalLetsTheMenusWork) {
    BRUtility::showActivity(false, "", true);
    EXPECT_EQ(activity()->getOpacity(), 0);
    EXPECT_TRUE(activity()->getSpinner()->isVisible()) << "transparent, yet spinning";
    tap({240.0f, 160.0f});
    tap({30.0f, 30.0f});
    EXPECT_EQ(pressed_, 1);
    EXPECT_EQ(game_->began, 0) << "the game layer below is blocked";
}

// Visibility and blocking are separate: the spinner and labels are hidden, yet the menu button
// stays out of reach.
TEST_F(SHActivityViewTest, AnInvisibleViewStillBlocks) {
    BRUtility::showActivity(true, "Loading", false);
    SHActivityView* view = activity();
    EXPECT_FALSE(view->getSpinner()->isVisible());
    EXPECT_FALSE(view->getTextLabel()->isVisible());
    tap({240.0f, 160.0f});
    EXPECT_EQ(pressed_, 0);
    // Setting an opacity brings the hidden parts back. Opacity alone does not decide it, as the
    // view that is not modal spins at 0.
    view->setOpacity(80);
    EXPECT_TRUE(view->getSpinner()->isVisible());
    EXPECT_TRUE(view->getDotsLabel()->isVisible());
}

TEST_F(SHActivityViewTest, TheSpinnerTurnsAndTheDotsCountWhileThereIsAText) {
    BRUtility::showActivity(true, "Loading", true);
    SHActivityView* view = activity();
    engine::Sprite* spinner = view->getSpinner();
    EXPECT_EQ(spinner->getPosition(), engine::Point(240.0f, 160.0f));
    EXPECT_EQ(view->getTextLabel()->getPosition(), engine::Point(240.0f, 120.0f));
    const auto image = [](int i) {
        return engine::TextureCache::getInstance()->addImage("gt_zr" + std::to_string(i) + ".png");
    };
    // The pictures run backwards, from 12 down to 11 and on.
    EXPECT_EQ(spinner->getTexture(), image(12));
    // The first frame starts the animation's clock; each picture stays 0.08 s.
    frames(6);
    EXPECT_EQ(spinner->getTexture(), image(11));
    std::vector<std::string> dots;
    for (int i = 0; i < 5; ++i) {
        // Thirty frames are half a second, one step of the dots. The fifth sample equals the
        // first, so the cycle has four steps.
        frames(30);
        dots.push_back(view->getDotsLabel()->getString());
    }
    EXPECT_EQ(dots, (std::vector<std::string>{" .", " . .", " . . .", "", " ."}));

    // Added by hand rather than through showActivity, so it runs beside the first view instead of
    // replacing it.
    SHActivityView* silent = SHActivityView::create(true, "");
    scene_->addChild(silent);
    frames(120);
    EXPECT_EQ(silent->getDotsLabel()->getString(), "");
}

using SHBadgeNumberTest = UiTest;

TEST_F(SHBadgeNumberTest, ShowsTheNumberUpToItsMaximumAndHidesBelowOne) {
    SHBadgeNumber* badge = SHBadgeNumber::create("", 0, "Helvetica", 0.0f, {255, 0, 0}, 99);
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->isVisible());
    EXPECT_EQ(badge->getNumberLabel()->getString(), "0") << "the first number is always shown";
    // A font size of 0 was passed, and the label falls back to 12.
    EXPECT_FLOAT_EQ(badge->getNumberLabel()->getFontSize(), 12.0f);
    EXPECT_EQ(badge->getNumberLabel()->getColor(), (engine::Color3B{255, 0, 0}));
    struct Case {
        int number;
        const char* shown;
        bool visible;
    };
    // One badge takes these in turn, so the order tests the changes as well: 99 is the maximum and
    // still plain, 150 is capped, 0 hides the badge and 1 brings it back.
    for (const Case& c : {Case{7, "7", true}, Case{99, "99", true}, Case{150, "99+", true},
                          Case{0, "0", false}, Case{1, "1", true}}) {
        badge->setNumber(c.number);
        // The cap touches the label alone; after 150 the badge still returns 150.
        EXPECT_EQ(badge->getNumber(), c.number);
        EXPECT_EQ(badge->getNumberLabel()->getString(), c.shown) << c.number;
        EXPECT_EQ(badge->isVisible(), c.visible) << c.number;
    }
}

TEST_F(SHBadgeNumberTest, ABackgroundGivesTheBadgeItsSize) {
    addImage("badge.png", 24, 20);
    SHBadgeNumber* badge = SHBadgeNumber::create("badge.png", 3, "Helvetica", 10.0f, {}, 9);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getContentSize(), engine::Size(24.0f, 20.0f));
    EXPECT_EQ(badge->getAnchorPoint(), engine::Point(0.5f, 0.5f));
    // Both parts sit at half of 24 × 20, so the number is centred on the picture.
    EXPECT_EQ(badge->getBackground()->getPosition(), engine::Point(12.0f, 10.0f));
    EXPECT_EQ(badge->getNumberLabel()->getPosition(), engine::Point(12.0f, 10.0f));
    EXPECT_EQ(SHBadgeNumber::create("missing.png", 3, "Helvetica", 10.0f, {}, 9), nullptr);
}

using BRUtilityTest = UiTest;

TEST_F(BRUtilityTest, TheGlyphSetsSpellLevelsAndPrices) {
    for (int d = 0; d <= 9; ++d) {
        addImage("z" + std::to_string(d) + ".png", 14, 20);
    }
    addImage("l.png", 12, 20);
    addImage("v.png", 12, 20);
    addImage("gang.png", 10, 20);
    addImage("qian.png", 16, 22);
    QBImageLabelSprite* level = BRUtility::font_level();
    level->setTextWithSpace("LV3-10", 0.0f, QBImageLabelSpriteFileTypeImage);
    // One sprite for each character of the text; index 3 is the dash, drawn with gang.png.
    ASSERT_EQ(level->getSprites().size(), 6u);
    EXPECT_EQ(level->getSprites()[3]->getTexture(),
              engine::TextureCache::getInstance()->addImage("gang.png"));
    QBImageLabelSprite* price = BRUtility::font_Coin();
    price->setTextWithSpace("$250", 1.0f, QBImageLabelSpriteFileTypeImage);
    // The width is the plain sum of the glyphs, 16 + 42 = 58, and the height is that of the
    // tallest one, the 22 of qian.png against 20 for the digits.
    EXPECT_EQ(price->getContentSize(), engine::Size(16.0f + 3 * 14.0f, 22.0f));
}

}  // namespace
}  // namespace SHUI
