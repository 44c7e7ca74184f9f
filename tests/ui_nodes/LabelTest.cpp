/*
 * Tests labels drawn from rasterized text and labels built from a charmap texture, with no real
 * font code. A counting rasterizer is installed as the current one for the life of each text label
 * test, so the tests can compare how often it was asked to draw, and with what style, with the
 * size and texture the label reports. The charmap tests read the label's quads directly and then
 * render a frame to see what reaches the recording renderer. Positions and sizes are in points,
 * while the rasterizer and the textures work in pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelTTF.h"
#include "tests/ui_nodes/UiFixture.h"

namespace engine {
namespace {

// Draws every character as a cell half the font size wide, or fills the box when there is one.
class CountingRasterizer : public TextRasterizer {
public:
    // The call and its arguments are recorded before the font is checked, so a failed attempt
    // counts in calls as well. On failure out is left untouched.
    bool rasterize(const std::string& text, const TextStyle& style, RasterizedText& out) override {
        ++calls;
        lastText = text;
        lastStyle = style;
        if (style.fontName == "NoSuchFont") {
            return false;
        }
        // Each axis falls back on its own when the box has no extent there. Without a box, "abcd"
        // at size 10 gives 4 * 10 / 2 = 20 pixels across.
        out.width = style.dimensions.width > 0
                        ? static_cast<int>(style.dimensions.width)
                        : static_cast<int>(text.size() * style.fontSize / 2.0f);
        out.height = style.dimensions.height > 0 ? static_cast<int>(style.dimensions.height)
                                                 : static_cast<int>(style.fontSize);
        // Four bytes for each pixel, all 255, so the buffer always agrees with the width and
        // height reported.
        out.rgba.assign(static_cast<std::size_t>(out.width * out.height) * 4, 255);
        return true;
    }
    int calls = 0;
    std::string lastText;
    TextStyle lastStyle;
};

// Installs its rasterizer as the current one for the length of a test. The destructor body runs
// before the member is destroyed, so the shared pointer is cleared while the object it points to
// still exists.
class LabelTest : public UiFixture {
protected:
    LabelTest() { TextRasterizer::setCurrent(&rasterizer); }
    ~LabelTest() override { TextRasterizer::setCurrent(nullptr); }
    CountingRasterizer rasterizer;
};

TEST_F(LabelTest, RedrawsOnlyWhenTextOrStyleChanges) {
    LabelTTF* label = LabelTTF::create("x15", "Helvetica-Bold", 18, Size(50, 30),
                                       TextHAlignment::Center, TextVAlignment::Center);
    ASSERT_NE(label, nullptr);
    // Creation draws at once: the count is 1 before any frame has run.
    EXPECT_EQ(rasterizer.calls, 1);
    EXPECT_EQ(rasterizer.lastStyle.verticalAlignment, TextVAlignment::Center);
    Texture2D* first = label->getTexture();

    // Every value up to the alignment equals the one given at creation, so none of these setters
    // may redraw. Colour and opacity do differ, but they are not part of the text style and must
    // leave the texture alone.
    label->setString("x15");
    label->setFontName("Helvetica-Bold");
    label->setFontSize(18);
    label->setDimensions(Size(50, 30));
    label->setHorizontalAlignment(TextHAlignment::Center);
    label->setColor(Color3B::red());
    label->setOpacity(100);
    EXPECT_EQ(rasterizer.calls, 1);
    EXPECT_EQ(label->getTexture(), first);

    // Each change redraws immediately instead of waiting for a frame: the new string makes call 2,
    // and the five style setters below make calls 3 to 7.
    label->setString("x16");
    EXPECT_EQ(rasterizer.calls, 2);
    EXPECT_EQ(rasterizer.lastText, "x16");
    label->setFontName("Helvetica");
    label->setFontSize(11);
    label->setDimensions(Size(150, 27));
    label->setHorizontalAlignment(TextHAlignment::Left);
    label->setVerticalAlignment(TextVAlignment::Bottom);
    EXPECT_EQ(rasterizer.calls, 7);
    EXPECT_EQ(rasterizer.lastStyle, (TextStyle{"Helvetica", 11, Size(150, 27), TextHAlignment::Left,
                                               TextVAlignment::Bottom}));
}

TEST_F(LabelTest, ContentSizeIsTheBoxOrTheDrawnTextInPoints) {
    LabelTTF* free = LabelTTF::create("abcd", "Helvetica", 10);
    EXPECT_EQ(free->getContentSize(), Size(20, 10));
    LabelTTF* boxed = LabelTTF::create("abcd", "Helvetica", 10, Size(80, 25), TextHAlignment::Left);
    EXPECT_EQ(boxed->getContentSize(), Size(80, 25));

    // With two pixels to a point the rasterizer is asked for font size 20 and a 160 x 50 box, so
    // the texture is 160 pixels wide. The content size is divided back to 80 x 25 points, and
    // layout does not change with the scale.
    director().setContentScaleFactor(2.0f);
    LabelTTF* sharp = LabelTTF::create("abcd", "Helvetica", 10, Size(80, 25), TextHAlignment::Left);
    EXPECT_EQ(rasterizer.lastStyle.fontSize, 20.0f);
    EXPECT_EQ(rasterizer.lastStyle.dimensions, Size(160, 50));
    EXPECT_EQ(sharp->getContentSize(), Size(80, 25));
    EXPECT_EQ(sharp->getTexture()->getPixelsWide(), 160);
}

TEST_F(LabelTest, UndrawableTextKeepsTheBoxAndDrawsNothing) {
    LogCapture quiet;
    // The rasterizer refuses this font. The label is still created and keeps its 40 x 20 box, so a
    // layout around it holds even though there is no texture.
    LabelTTF* label =
        LabelTTF::create("hello", "NoSuchFont", 12, Size(40, 20), TextHAlignment::Left);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(label->getContentSize(), Size(40, 20));
    LabelTTF* empty = LabelTTF::create("", "Helvetica", 12);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    scene->addChild(label);
    scene->addChild(empty);
    // The single call counted below is the failed one for "hello": rendering a frame does not try
    // it again.
    frames(1);
    EXPECT_TRUE(renderer.draws.empty());
    EXPECT_EQ(rasterizer.calls, 1);  // empty text is never sent to be drawn
}

// A charmap 40 × 20 pixels of 10 × 10 cells: two rows of four.
class LabelAtlasTest : public UiFixture {
protected:
    LabelAtlasTest() { textures.add("digits.png", 40, 20); }
};

TEST_F(LabelAtlasTest, EachCharacterShowsItsCellFromTheStartCharacter) {
    // The cell number is the distance from the start character: '0' gives 0, '5' gives 5, and ':'
    // comes ten places after '0' in ASCII. With four cells to a row, cell 5 is row 1, column 1.
    LabelAtlas* label = LabelAtlas::create("05:", "digits.png", 10, 10, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getItemsPerRow(), 4u);
    // All three characters count in the width, even the one with no cell to show.
    EXPECT_EQ(label->getContentSize(), Size(30, 10));
    const std::vector<Vertex>& q = label->getQuads();
    // Character i owns the vertices from 4 * i. The first of the four is the lower left corner and
    // the last the upper right, so the first has the smaller y but the larger v.
    ASSERT_EQ(q.size(), 12u);
    // '0': cell 0, the top-left one (v runs down from the top row).
    EXPECT_EQ((std::vector<float>{q[0].x, q[0].y, q[0].u, q[0].v, q[3].x, q[3].y, q[3].u, q[3].v}),
              (std::vector<float>{0, 0, 0, 0.5f, 10, 10, 0.25f, 0}));
    // '5': cell 5, second column of the second row, at the second place.
    EXPECT_EQ((std::vector<float>{q[4].x, q[4].u, q[4].v, q[7].x, q[7].u, q[7].v}),
              (std::vector<float>{10, 0.25f, 1.0f, 20, 0.5f, 0.5f}));
    // ':' is cell 10, past the image: an empty place.
    EXPECT_EQ(q[8].x, q[11].x);

    label->setOpacity(128);
    scene->addChild(label);
    label->setPosition(100, 50);
    frames(1);
    ASSERT_EQ(renderer.draws.size(), 1u);
    EXPECT_EQ(renderer.draws[0].texture, label->getTexture());
    // The empty place is sent along with the others: 3 characters * 4 vertices.
    EXPECT_EQ(renderer.draws[0].vertices.size(), 12u);
    EXPECT_EQ(renderer.draws[0].vertices[0].color.a, 128);
    // Anchor (0, 0) by default: the first character's corner sits on the position.
    EXPECT_EQ(renderer.draws[0].vertices[0].x, 100.0f);
}

TEST_F(LabelAtlasTest, SubclassesMapGlyphsTheirOwnWay) {
    // Cells in the order "LV-0123": the game's level font.
    class MappedAtlas : public LabelAtlas {
    public:
        std::string map = "LV-0123";

    protected:
        // Replaces the mapping from character to cell and nothing else. It reads the text through
        // getString(), so the new string must already be stored when it runs, and it fills one
        // quad for each character.
        void updateAtlasValues() override {
            const std::string& text = getString();
            for (std::size_t i = 0; i < text.size(); ++i) {
                const std::size_t k = map.find(text[i]);
                // A character outside the map must be caught before the cast below, because npos
                // would turn into a huge cell number. Clearing the quad also wipes what an earlier
                // string left there.
                if (k == std::string::npos) {
                    clearQuad(i);
                } else {
                    setQuadForCell(i, static_cast<unsigned>(k));
                }
            }
        }
    };
    // Built by hand because LabelAtlas::create() makes the base class. Initialising after
    // construction also matters: a virtual call made from the base constructor would not reach the
    // override, and map would not exist yet.
    auto* label = new MappedAtlas();
    // The override never looks at the start character, so 'L' has no effect on the cells tested
    // here.
    ASSERT_TRUE(label->initWithString("", textures.textureForFile("digits.png"), 10, 10, 'L'));
    label->autorelease();
    label->setString("LV-3");
    const std::vector<Vertex>& q = label->getQuads();
    // Four characters of four vertices. The vertices of '3', at index 3 of the string, start at
    // 12.
    ASSERT_EQ(q.size(), 16u);
    EXPECT_EQ(q[4].u, 0.25f);  // 'V' is cell 1
    // '3' is cell 6: third column of the second row.
    EXPECT_EQ(q[12].u, 0.5f);
    // The second vertex is the lower right corner, so u goes from 2/4 to 3/4 across the third
    // column.
    EXPECT_EQ(q[13].u, 0.75f);
    EXPECT_EQ(q[12].v, 1.0f);
    EXPECT_EQ(label->getContentSize(), Size(40, 10));
}

TEST_F(LabelAtlasTest, MissingCharmapOrEmptyCellFails) {
    LogCapture quiet;
    EXPECT_EQ(LabelAtlas::create("1", "missing.png", 10, 10, '0'), nullptr);
    // A cell with no width cannot divide the image into columns, so creation is refused just as it
    // is for an image that cannot be found.
    EXPECT_EQ(LabelAtlas::create("1", "digits.png", 0, 10, '0'), nullptr);
}

}  // namespace
}  // namespace engine
