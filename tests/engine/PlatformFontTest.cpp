/*
 * Rasterises text with real fonts and judges the resulting pixels: which font file a name leads
 * to, how large the texture is, where the ink lies and where lines break. The fixture's draw()
 * turns a text and a style into a texture, and inkOf() reduces that texture to a few numbers.
 * Exact glyph shapes are not compared with stored pictures; the tests use ranges, or compare two
 * textures drawn in the same run. They depend on the named fonts being installed on the machine.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Texture2D.h"
#include "engine/platform/sdl/SdlFontRasterizer.h"
#include "tests/engine/PlatformScreenshotFixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Where the ink of a rasterised text lies, from the alpha of its pixels.
struct Ink {
    int pixels = 0;
    float meanX = 0.0f, meanY = 0.0f;
    // Stays true when there is no ink at all, and the means stay 0, so check the pixel count
    // before relying on these.
    bool allWhite = true;
};

Ink inkOf(const Texture2D* texture) {
    Ink ink;
    const auto& rgba = texture->getPixels();
    double sumX = 0.0, sumY = 0.0;
    for (int y = 0; y < texture->getPixelsHigh(); ++y) {
        for (int x = 0; x < texture->getPixelsWide(); ++x) {
            const std::uint8_t* p =
                &rgba[(static_cast<std::size_t>(y) * texture->getPixelsWide() + x) * 4];
            // Counts pixels that are more than half opaque, which leaves out the faint edges of
            // smoothed glyphs. The means are therefore those of the solid strokes, in pixels from
            // the first column and the first row.
            if (p[3] > 128) {
                ++ink.pixels;
                sumX += x;
                sumY += y;
                ink.allWhite = ink.allWhite && p[0] == 255 && p[1] == 255 && p[2] == 255;
            }
        }
    }
    if (ink.pixels > 0) {
        ink.meanX = static_cast<float>(sumX / ink.pixels);
        ink.meanY = static_cast<float>(sumY / ink.pixels);
    }
    return ink;
}

class PlatformFont : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion in SetUp makes GoogleTest skip the test body, so the tests can use
        // rasterizer_ without checking it.
        rasterizer_ = SdlFontRasterizer::create({});
        ASSERT_NE(rasterizer_, nullptr);
    }
    // The drawn text as a texture, or null when nothing was drawn.
    Texture2D* draw(const std::string& text, const TextStyle& style) {
        RasterizedText drawn;
        if (!rasterizer_->rasterize(text, style, drawn)) {
            return nullptr;
        }
        // Only the pixel buffer is moved out; width and height are plain numbers that stay valid,
        // whatever order the arguments are evaluated in.
        return Texture2D::createWithPixels(std::move(drawn.rgba), drawn.width, drawn.height);
    }
    // The default box is empty, which lets the texture take the size of the text. A box with a
    // width and a height of 0 wraps at that width and grows downwards as needed.
    static TextStyle font(const std::string& name, float size, Size box = Size(),
                          TextHAlignment h = TextHAlignment::Center,
                          TextVAlignment v = TextVAlignment::Top) {
        return TextStyle{name, size, box, h, v};
    }

    // Not used by name, but textures that a test does not put into a RefPtr, such as the one from
    // the text with bad bytes, are left to the pool.
    AutoreleasePool pool_;
    std::unique_ptr<SdlFontRasterizer> rasterizer_;
};

TEST_F(PlatformFont, TheGamesFontNamesMapToLiberationSansAndTheResourceFolderComesFirst) {
    const SdlFontLibrary& library = rasterizer_->getLibrary();
    EXPECT_EQ(fs::path(library.pathFor("Helvetica")).filename(), "LiberationSans-Regular.ttf");
    EXPECT_EQ(fs::path(library.pathFor("Helvetica-Bold")).filename(), "LiberationSans-Bold.ttf");
    EXPECT_EQ(fs::path(library.pathFor("Font_Helvetica_Bold")).filename(), "LiberationSans-Bold.ttf");
    EXPECT_EQ(fs::path(library.pathFor("Marker Felt")).filename(), "LiberationSans-Regular.ttf");
    const auto fallbacks = library.fallbackPaths();
    ASSERT_EQ(fallbacks.size(), 2u);
    EXPECT_EQ(fs::path(fallbacks[0]).filename(), "DroidSansFallbackFull.ttf");
    EXPECT_EQ(fs::path(fallbacks[1]).filename(), "NanumGothic.ttf");

    const fs::path resources = fs::path(::testing::TempDir()) / "platform-font-resources";
    fs::create_directories(resources / "fonts");
    // The temporary folder may still hold the files of an earlier run, and copy_file would throw
    // on an existing target without overwrite_existing.
    fs::copy_file(library.pathFor("Helvetica-Bold"), resources / "fonts" / "LiberationSans-Bold.ttf",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(library.pathFor("Helvetica"), resources / "Custom.ttf",
                  fs::copy_options::overwrite_existing);
    SdlFontLibrary bundled({resources.string()});
    EXPECT_EQ(bundled.pathFor("Helvetica-Bold"),
              (resources / "fonts" / "LiberationSans-Bold.ttf").string());
    EXPECT_EQ(bundled.pathFor("Custom.ttf"), (resources / "Custom.ttf").string());
    // The regular face was copied only under the name Custom.ttf, so the folder has no
    // LiberationSans-Regular.ttf and the lookup goes on to the system's fonts.
    EXPECT_EQ(fs::path(bundled.pathFor("Helvetica")).parent_path(),
              "/usr/share/fonts/truetype/liberation2");
}

TEST_F(PlatformFont, DrawsWhiteTextAsWideAsItNeedsAndBoldWider) {
    RefPtr<Texture2D> regular = draw("Zombies 123", font("Helvetica", 20));
    RefPtr<Texture2D> bold = draw("Zombies 123", font("Helvetica-Bold", 20));
    ASSERT_TRUE(regular && bold);
    EXPECT_GT(regular->getPixelsWide(), 100);
    EXPECT_LT(regular->getPixelsWide(), 160);
    EXPECT_GE(regular->getPixelsHigh(), 20);
    EXPECT_LT(regular->getPixelsHigh(), 30);
    EXPECT_GT(bold->getPixelsWide(), regular->getPixelsWide());
    const Ink ink = inkOf(regular);
    EXPECT_GT(ink.pixels, 100);
    EXPECT_TRUE(ink.allWhite);
    EXPECT_GT(inkOf(bold).pixels, ink.pixels);

    // Sizes are pixels: twice the size, twice the pixels.
    RefPtr<Texture2D> sharp = draw("Zombies 123", font("Helvetica", 40));
    // A few pixels of slack, because widths are rounded to whole pixels at each size.
    EXPECT_NEAR(sharp->getPixelsWide(), 2 * regular->getPixelsWide(), 4);

    EXPECT_EQ(draw("", font("Helvetica", 20)), nullptr);
    // The byte C0 can't occur in valid UTF-8, yet the rest of the text must still be drawn. The
    // space after it in the literal matters: it ends the hex escape, which would otherwise swallow
    // the b.
    EXPECT_NE(draw("bad \xC0 bytes", font("Helvetica", 20)), nullptr);
}

TEST_F(PlatformFont, PlacesTextInItsBoxByBothAlignments) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float x;  // where the ink's centre lies in the 200 × 100 box
        float y;
    };
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 0.1f, 0.1f},
        {TextHAlignment::Center, TextVAlignment::Center, 0.5f, 0.5f},
        {TextHAlignment::Right, TextVAlignment::Bottom, 0.9f, 0.9f},
    };
    for (const Case& c : cases) {
        RefPtr<Texture2D> texture = draw("MM", font("Helvetica", 16, Size(200, 100), c.h, c.v));
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->getPixelsWide(), 200);
        EXPECT_EQ(texture->getPixelsHigh(), 100);
        const Ink ink = inkOf(texture);
        // The ink's centre can't reach the border, as the text has a width of its own, so the
        // cases expect 0.1 and 0.9 rather than 0 and 1. The slack is 12 pixels across and 8 down:
        // left-aligned ink may centre between columns 8 and 32. Rows count from the top.
        EXPECT_NEAR(ink.meanX / 200.0f, c.x, 0.06f) << static_cast<int>(c.h);
        EXPECT_NEAR(ink.meanY / 100.0f, c.y, 0.08f) << static_cast<int>(c.v);
    }
}

TEST_F(PlatformFont, WrapsAtTheBoxWidthBetweenWordsAndBetweenCjkCharacters) {
    RefPtr<Texture2D> oneLine = draw("fire at will", font("Helvetica", 16));
    RefPtr<Texture2D> wrapped = draw("fire at will", font("Helvetica", 16, Size(60, 0)));
    RefPtr<Texture2D> twoParagraphs = draw("fire\nat will", font("Helvetica", 16));
    ASSERT_TRUE(oneLine && wrapped && twoParagraphs);
    const int lineHeight = oneLine->getPixelsHigh();
    EXPECT_EQ(wrapped->getPixelsWide(), 60);
    EXPECT_EQ(wrapped->getPixelsHigh(), 2 * lineHeight);  // "fire at" does not fit, "at will" does
    EXPECT_EQ(twoParagraphs->getPixelsHigh(), 2 * lineHeight);

    RefPtr<Texture2D> longWord = draw("Supercalifragilistic", font("Helvetica", 16, Size(50, 0)));
    // A single word offers no space to break at, so this height shows that it is split inside the
    // word instead of running out of the box.
    EXPECT_GE(longWord->getPixelsHigh(), 3 * lineHeight);

    RefPtr<Texture2D> cjk = draw("\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8",
                                 font("Helvetica", 16, Size(40, 0), TextHAlignment::Left));
    ASSERT_TRUE(cjk);
    // Eight characters, each about 16 pixels wide: two fit into 40 pixels and a third would need
    // 48. That makes about four lines, and the check asks for the height of at least three.
    EXPECT_GE(cjk->getPixelsHigh(), 3 * 16);
}

TEST_F(PlatformFont, KeepsPunctuationAndSmallKanaOnTheLineOfTheCharacterTheyBelongTo) {
    // The box holds three characters: each text breaks one character earlier than it would.
    struct Case {
        const char* text;
        const char* brokenByHand;
    };
    const Case cases[] = {
        {"\u65E5\u672C\u8A9E\u3002", "\u65E5\u672C\n\u8A9E\u3002"},  // a full stop
        {"\u65E5\u672C\u8A9E\uFF01", "\u65E5\u672C\n\u8A9E\uFF01"},  // an exclamation mark
        {"\u65E5\u672C\u30B8\u30E3", "\u65E5\u672C\n\u30B8\u30E3"},  // a small kana
        {"\u65E5\u672C\u300C\u8A9E", "\u65E5\u672C\n\u300C\u8A9E"},  // an opening bracket
    };
    // Three characters take about 48 of the 50 pixels, so the fourth has to wrap. Breaking right
    // there would start a line with a mark or end one with an opening bracket, so the break moves
    // forward by one, leaving two characters on each line.
    const TextStyle box = font("Helvetica", 16, Size(50, 0), TextHAlignment::Left);
    for (const Case& c : cases) {
        RefPtr<Texture2D> wrapped = draw(c.text, box);
        RefPtr<Texture2D> byHand = draw(c.brokenByHand, box);
        ASSERT_TRUE(wrapped && byHand) << c.text;
        EXPECT_EQ(wrapped->getPixelsHigh(), byHand->getPixelsHigh()) << c.text;
        // Equal pixels prove the same break position, which equal heights alone would not: three
        // and one characters also make two lines.
        EXPECT_EQ(wrapped->getPixels(), byHand->getPixels()) << c.text;
    }
}

TEST_F(PlatformFont, ChineseJapaneseAndKoreanComeFromTheFallbackAsRealGlyphs) {
    // Missing glyphs would all be the same box; real ones differ from each other.
    const char* texts[] = {"\u65E5", "\u672C", "\u3042", "\uD55C", "\uAD6D", "?"};
    std::vector<RefPtr<Texture2D>> drawn;
    for (const char* text : texts) {
        drawn.push_back(draw(text, font("Helvetica", 24)));
        ASSERT_TRUE(drawn.back()) << text;
        EXPECT_GT(inkOf(drawn.back()).pixels, 30) << text;
    }
    // Compares each pair once. With the question mark in the list, a character replaced by one
    // would be caught too.
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            EXPECT_NE(drawn[i]->getPixels(), drawn[j]->getPixels()) << texts[i] << texts[j];
        }
    }
    // A mixed text keeps both scripts on one line.
    RefPtr<Texture2D> mixed = draw("Level \u65E5\u672C", font("Helvetica-Bold", 24));
    RefPtr<Texture2D> latin = draw("Level ", font("Helvetica-Bold", 24));
    // Two characters at size 24 add about 48 pixels to the width. Had they gone to a second line,
    // the texture would not be this much wider.
    EXPECT_GT(mixed->getPixelsWide(), latin->getPixelsWide() + 40);
}

TEST_F(PlatformFont, ALabelDrawnThroughTheRendererShowsItsTint) {
    RefPtr<Texture2D> text = draw("WAVE 1-1", font("Helvetica-Bold", 19, Size(160, 32),
                                                   TextHAlignment::Center, TextVAlignment::Center));
    ASSERT_TRUE(text);
    auto target = SdlOffscreenTarget::create(160, 32);
    ASSERT_NE(target, nullptr);
    target->getRenderer().beginFrame(Color4B(30, 40, 60, 255));
    const Color4B tint(160, 189, 127, 255);
    // The quad covers the 160 × 32 target exactly, as the text's box does, so one texture pixel
    // lands on one target pixel. White ink multiplied by the tint gives the tint itself. The
    // vertices come from a temporary that lives until the end of this statement, long enough for
    // the call.
    target->getRenderer().drawQuads(
        text, testing::ScreenshotFixture::quad(Rect(0, 0, 160, 32), tint).data(), 1,
        BlendMode::Normal);
    ASSERT_TRUE(target->savePNG(::testing::TempDir() + "platform_label.png"));
    int tinted = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 160; ++x) {
            // Smoothed edges blend with the background and fall outside the tolerance of 4, so
            // this counts the solid parts of the strokes.
            tinted += testing::colorNear(target->readPixel(x, y), tint, 4) ? 1 : 0;
        }
    }
    EXPECT_GT(tinted, 100);
}

}  // namespace
}  // namespace engine
