/*
 * Tests the number labels: counting from one value to another, shortening numbers to a length,
 * cutting atlas cells from an image and laying out rows of image glyphs. Counting tests put a
 * label on the fixture's scene, start a count with setString() and a duration, step frames and
 * compare the drawn text with the stored value. The two kinds differ there: a font label's value
 * follows the count, while an atlas label's value is the target from the start. Layout tests read
 * vertices, sprites and sizes directly and need no frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SpriteFrame.h"
#include "engine/core/SpriteFrameCache.h"
#include "tests/ui/UiFixture.h"
#include "ui/label/QBImageLabelSprite.h"
#include "ui/label/SHLabelAtlasFormated.h"
#include "ui/label/SHLabelAtlasFromTo.h"
#include "ui/label/SHLabelTTFFormated.h"
#include "ui/label/SHLabelTTFFromTo.h"

namespace SHUI {
namespace {

// Labels on a running scene; the atlas image holds "0123456789,.KM" in cells of 10 × 16.
class SHLabelTest : public UiTest {
protected:
    SHLabelTest() {
        scene_ = runScene();
        // The width of 140 divided by the 14 characters of kMap gives cells of 10, so a change to
        // the map needs a change here.
        addImage("digits.png", 140, 16);
    }
    SHLabelTTF* ttf(const std::string& text) {
        SHLabelTTF* label = SHLabelTTF::create(text, "Helvetica", 17.0f);
        scene_->addChild(label);
        return label;
    }
    SHLabelAtlas* atlas(const std::string& text) {
        SHLabelAtlas* label = SHLabelAtlas::create(text, kMap, "digits.png");
        scene_->addChild(label);
        return label;
    }
    // What each frame of a count drew, from the frame that starts it.
    template <typename Label>
    std::vector<std::string> countFrames(Label* label, int count) {
        std::vector<std::string> shown;
        for (int i = 0; i < count; ++i) {
            // The frame runs before the text is read. As the first frame starts the clock, entry i
            // shows the count after i sixtieths of a second, and a count of one second needs 61
            // frames to finish.
            frames(1);
            shown.push_back(label->getDisplayedString());
        }
        return shown;
    }

    static constexpr const char* kMap = "0123456789,.KM";
    engine::Scene* scene_ = nullptr;
};

TEST_F(SHLabelTest, FontLabelsCountAndTheirValueFollowsTheNumberShown) {
    SHLabelTTF* label = ttf("100");
    EXPECT_EQ(label->getAnchorPoint(), engine::Point(0.5f, 0.5f));
    label->setString("120", 1.0f);
    const std::vector<std::string> shown = countFrames(label, 61);
    EXPECT_EQ(shown[0], "100") << "the first frame starts the clock";
    EXPECT_EQ(shown[30], "110");
    // 59 of 60 steps give 100 + 20 × 59 / 60 = 119.67, and the fraction is cut off.
    EXPECT_EQ(shown[59], "119");
    EXPECT_EQ(shown[60], "120");
    EXPECT_EQ(label->getString(), "120");
    EXPECT_EQ(label->numberOfRunningActions(), 0u);

    label->setString("200", 1.0f);
    // 31 frames are half a second of counting: halfway from 120 to 200 is 160.
    frames(31);
    EXPECT_EQ(label->getString(), "160") << "the value is what is shown";
    label->setString("100", 1.0f);
    frames(1);
    EXPECT_EQ(label->getDisplayedString(), "160") << "a new count starts from the shown number";
    frames(60);
    EXPECT_EQ(label->getString(), "100");
}

TEST_F(SHLabelTest, AtlasLabelsCountOnlyWhatTheyDraw) {
    SHLabelAtlas* label = atlas("100");
    label->setString("120", 1.0f);
    const std::vector<std::string> shown = countFrames(label, 31);
    EXPECT_EQ(shown[0], "100");
    EXPECT_EQ(shown[30], "110");
    EXPECT_EQ(label->getString(), "120") << "the value is the target throughout";
    // Both calls repeat the value the label already has, so neither starts a count nor sets the
    // text. With the 31 frames above, the next 30 complete the first count.
    label->setString("120", 1.0f);
    label->setString("120");
    frames(30);
    EXPECT_EQ(label->getDisplayedString(), "120") << "the running count went on";

    label->setString("200", 1.0f);
    // The label draws 160 here, yet its value is already 200, and that value is where the next
    // count begins.
    frames(31);
    label->setString("100", 1.0f);
    frames(1);
    EXPECT_EQ(label->getDisplayedString(), "200") << "a new count starts from the last target";
}

TEST_F(SHLabelTest, CountsReadTextsAsNumbersTheWayTheCLibraryDoes) {
    // A text without leading digits reads as 0, and "-5x" below reads as -5 because reading stops
    // at the first character that is no digit.
    SHLabelTTF* label = ttf("abc");
    label->setString("50", 1.0f);
    EXPECT_EQ(countFrames(label, 1)[0], "0");
    SHLabelAtlas* negative = atlas("-5x");
    negative->setString("5", 1.0f);
    EXPECT_EQ(countFrames(negative, 1)[0], "-5");
    // These frames also finish the count of the font label, which is on the same scene, so the
    // checks after them start from a label at rest.
    frames(60);
    EXPECT_EQ(negative->getDisplayedString(), "5");

    // A zero duration sets at once; the same value does nothing at all.
    label->setString("7", 0.0f);
    EXPECT_EQ(label->getDisplayedString(), "7");
    // This changes the drawn text but not the value, which is still 7. Setting 7 again therefore
    // returns without drawing, and the text put here stays.
    label->setDisplayString("shown");
    label->setString("7");
    EXPECT_EQ(label->getDisplayedString(), "shown");
    EXPECT_EQ(label->getString(), "7");
}

TEST_F(SHLabelTest, CountingActionsRunBackwardsAndStepInWholeNumbers) {
    SHLabelAtlas* label = atlas("0");
    SHLabelAtlasFromTo* up = SHLabelAtlasFromTo::create(1.0f, 0, 3);
    // The reverse of 0 to 3 runs from 3 to 0, so the last of the 61 frames draws 0.
    label->runAction(up->reverse());
    EXPECT_EQ(countFrames(label, 61).back(), "0");
    EXPECT_EQ(label->getDisplayedString(), "0");
    label->runAction(SHLabelAtlasFromTo::create(1.0f, 0, 3));
    const std::vector<std::string> shown = countFrames(label, 61);
    // After 19 steps the count is at 3 × 19 / 60 = 0.95, which rounding would already show as 1;
    // step 20 reaches 1 exactly.
    EXPECT_EQ(shown[19], "0");
    EXPECT_EQ(shown[20], "1") << "cut towards zero, never rounded up";
    EXPECT_EQ(shown[60], "3");
    // A count of a huge span goes through single precision yet ends on its target.
    SHLabelTTF* big = ttf("0");
    // The target is 2 to the power of 53 plus 1, which neither a float nor a double can hold, so
    // the text read back is one lower. Running a clone checks as well that the copy carries the
    // duration and both ends.
    big->runAction(SHLabelTTFFromTo::create(0.5f, 0, 9007199254740993LL)->clone());
    frames(32);
    EXPECT_EQ(big->getString(), "9007199254740992");
}

TEST_F(SHLabelTest, FormattedLabelsShortenNumbersAndKeepTheRawValue) {
    struct Case {
        unsigned maxLength;
        const char* raw;
        const char* shown;
    };
    // Lengths count every character drawn. 1,234 just fits in 5, but -1,234 takes 6 and becomes
    // -1.2K. For 123456 a limit of 5 is too short for both 123,456 and 123.4K, so the plain digits
    // stay; a limit of 6 admits 123.4K. Decimals are cut, so 1050000 gives 1.0M, while an even
    // million drops the decimal. A limit of 0 turns shortening off.
    const Case cases[] = {
        {5, "1234", "1,234"},      {5, "1234567", "1.2M"},  {5, "1000000", "1M"},
        {5, "1050000", "1.0M"},    {5, "123456", "123456"}, {6, "123456", "123.4K"},
        {0, "1234567", "1234567"}, {5, "-1234", "-1.2K"},
    };
    for (const Case& c : cases) {
        SHLabelTTFFormated* font = SHLabelTTFFormated::create(
            c.raw, "Helvetica", 17.0f, {}, engine::TextHAlignment::Center,
            engine::TextVAlignment::Top, c.maxLength, 1);
        SHLabelAtlasFormated* cells =
            SHLabelAtlasFormated::create(c.raw, kMap, "digits.png", c.maxLength, 1);
        ASSERT_NE(cells, nullptr);
        EXPECT_EQ(font->getDisplayedString(), c.shown) << c.raw << " in " << c.maxLength;
        EXPECT_EQ(cells->getDisplayedString(), c.shown) << c.raw << " in " << c.maxLength;
        EXPECT_EQ(font->getString(), c.raw);
        EXPECT_EQ(cells->getString(), c.raw);
    }
}

TEST_F(SHLabelTest, FormattedLabelsCountInTheirFormat) {
    SHLabelAtlasFormated* label = SHLabelAtlasFormated::create("0", kMap, "digits.png", 5, 1);
    scene_->addChild(label);
    label->setString("2000000", 1.0f);
    const std::vector<std::string> shown = countFrames(label, 61);
    // A quarter of the way is 500000; written as 500,000 it has 7 characters, over the limit of 5,
    // so it is shortened.
    EXPECT_EQ(shown[15], "500K");
    EXPECT_EQ(shown[30], "1M");
    EXPECT_EQ(shown[60], "2M");
    EXPECT_EQ(label->getString(), "2000000");

    SHLabelTTFFormated* font =
        SHLabelTTFFormated::create("1000", "Helvetica", 17.0f, {}, engine::TextHAlignment::Center,
                                   engine::TextVAlignment::Top, 5, 0);
    scene_->addChild(font);
    font->setString("3000", 1.0f);
    frames(31);
    // Halfway from 1000 to 3000 is 2000, which fits in 5 characters with its comma and so is not
    // shortened.
    EXPECT_EQ(font->getDisplayedString(), "2,000");
    EXPECT_EQ(font->getString(), "2000") << "a font label's value follows the count";
}

TEST_F(SHLabelTest, AtlasCellsFollowTheCharacterMap) {
    addImage("wide.png", 200, 30);
    // Without a cell size the label derives it: 200 / 10 characters = 20 wide, and the full image
    // height of 30.
    SHLabelAtlas* derived = SHLabelAtlas::create("907", "0123456789", "wide.png");
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->getItemWidth(), 20u);
    EXPECT_EQ(derived->getItemHeight(), 30u);
    EXPECT_FLOAT_EQ(derived->width(), 60.0f);
    EXPECT_FLOAT_EQ(derived->height(), 30.0f);
    const std::vector<engine::Vertex>& quads = derived->getQuads();
    // Each character has four vertices, so its quad starts at 4 times its place in the text.
    ASSERT_EQ(quads.size(), 12u);
    EXPECT_FLOAT_EQ(quads[0].u, 0.9f) << "'9' is cell 9";
    EXPECT_FLOAT_EQ(quads[4].u, 0.0f);
    EXPECT_FLOAT_EQ(quads[8].u, 0.7f);
    // Vertex 9 is a right-hand corner of the third character: 3 × 20 = 60.
    EXPECT_FLOAT_EQ(quads[9].x, 60.0f);

    // Two rows of five: 'M' is the fourth cell of the map, '7' the eighth.
    addImage("grid.png", 50, 20);
    SHLabelAtlas* grid = SHLabelAtlas::create("7Mx", "0K3M45678", "grid.png", 10, 10);
    ASSERT_NE(grid, nullptr);
    const std::vector<engine::Vertex>& cells = grid->getQuads();
    // Index 7 in rows of five is row 1, column 2, so u = 20 / 50 = 0.4 and v = 10 / 20 = 0.5.
    EXPECT_FLOAT_EQ(cells[0].u, 0.4f);
    EXPECT_FLOAT_EQ(cells[2].v, 0.5f) << "second row";
    // Index 3 stays in the first row: u = 30 / 50 = 0.6 and v = 0.
    EXPECT_FLOAT_EQ(cells[4].u, 0.6f);
    EXPECT_FLOAT_EQ(cells[6].v, 0.0f);
    EXPECT_EQ(cells[9].x, 0.0f) << "a character outside the map leaves its place empty";

    EXPECT_EQ(SHLabelAtlas::create("1", "", "wide.png"), nullptr);
    EXPECT_EQ(SHLabelAtlas::create("1", "0123456789", "missing.png"), nullptr);
}

TEST_F(SHLabelTest, ImageGlyphsStandInARowOfEqualSteps) {
    for (const char* name : {"z1.png", "z2.png", "z3.png"}) {
        addImage(name, 20, 28);
    }
    addImage("dollar.png", 12, 30);
    QBImageLabelSprite* label = QBImageLabelSprite::node();
    label->mapTextWithImageName("1", "z1.png");
    label->mapTextWithImageName("2", "z1.png");
    // Mapping the same character again replaces its image; the texture check below expects z2.png.
    label->mapTextWithImageName("2", "z2.png");
    label->mapTextWithImageName("3", "z3.png");
    label->setTextWithSpace("123", -5.0f, QBImageLabelSpriteFileTypeImage);
    ASSERT_EQ(label->getSprites().size(), 3u);
    std::vector<float> xs;
    for (const auto& sprite : label->getSprites()) {
        xs.push_back(sprite->getPositionX());
        EXPECT_EQ(sprite->getAnchorPoint(), engine::Point(0.0f, 0.0f));
    }
    // The step is the width of 20 plus the space of -5, so 15.
    EXPECT_EQ(xs, (std::vector<float>{0.0f, 15.0f, 30.0f}));
    // The negative space is not taken off the size: the last glyph ends at 50, but the width is 3
    // × 20 = 60.
    EXPECT_EQ(label->getContentSize(), engine::Size(60.0f, 28.0f));
    EXPECT_EQ(label->getSprites()[1]->getTexture(),
              engine::TextureCache::getInstance()->addImage("z2.png"));

    // Each glyph steps by its own width times its place: the sums of widths are never used.
    addImage("wide.png", 30, 28);
    addImage("thin.png", 10, 20);
    label->mapTextWithImageName("2", "wide.png");
    label->mapTextWithImageName("3", "thin.png");
    // Setting the same text once more rebuilds the sprites, so the new images take effect.
    label->setTextWithSpace("123", -5.0f, QBImageLabelSpriteFileTypeImage);
    xs.clear();
    for (const auto& sprite : label->getSprites()) {
        xs.push_back(sprite->getPositionX());
    }
    // Place 1 gives 1 × (30 - 5) = 25 and place 2 gives 2 × (10 - 5) = 10, so the third glyph
    // stands left of the second.
    EXPECT_EQ(xs, (std::vector<float>{0.0f, 25.0f, 10.0f}));
    EXPECT_EQ(label->getContentSize(), engine::Size(60.0f, 28.0f));

    // Frames of the sprite-frame cache; the layout does not make room for a wider glyph.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create(engine::TextureCache::getInstance()->addImage("dollar.png"),
                                    {0, 0, 12, 30}),
        "qian.png");
    label->mapTextWithImageName("$", "qian.png");
    // A type beyond the frame constant is still treated as frames.
    label->setTextWithSpace("$12", 2.0f, QBImageLabelSpriteFileTypeFrame + 4);
    ASSERT_EQ(label->getChildrenCount(), 1u) << "digits are no frames: only '$' is drawn";
    label->setTextWithSpace("$1", 2.0f, QBImageLabelSpriteFileTypeImage);
    EXPECT_EQ(label->getChildrenCount(), 1u) << "'$' is no file";
    // The cache is shared, so it is destroyed here to keep the added frame out of other tests.
    engine::SpriteFrameCache::destroyInstance();
}

}  // namespace
}  // namespace SHUI
