/*
 * Draws small scenes through SdlRenderer into off-screen targets, then checks single pixels and
 * the renderer's counters. The parameterised tests run twice, with plain copies on and off, and
 * expect the same picture from both. They leave the frame open, so reading a pixel has to show
 * shapes drawn just before it. The remaining tests build their own targets to check batching,
 * shared pages, texture lifetime and PNG output.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "tests/engine/PlatformScreenshotFixture.h"

namespace engine {
namespace {

using testing::colorNear;

// Opaque, so an untouched pixel differs from the (0, 0, 0, 0) that a read outside the frame gives.
constexpr Color4B kClear(0, 0, 0, 255);
constexpr Color4B kRed(255, 0, 0, 255);
constexpr Color4B kGreen(0, 255, 0, 255);
constexpr Color4B kBlue(0, 0, 255, 255);
constexpr Color4B kWhite(255, 255, 255, 255);

// Every drawing rule must hold whether upright quads go out as copies or as triangles.
class PlatformRenderer : public testing::ScreenshotFixture,
                         public ::testing::WithParamInterface<bool> {
protected:
    // Hides the fixture's method of the same name to add the drawing mode under test and open a
    // frame, so a test can draw straight after the call. A second call replaces the target and
    // starts again on a cleared frame.
    void createTarget(int width, int height) {
        ScreenshotFixture::createTarget(width, height);
        renderer().setPlainCopies(GetParam());
        renderer().beginFrame(kClear);
    }
    // A null texture means plain colour. The rotation is in degrees, clockwise about the
    // rectangle's centre.
    void fill(const Rect& r, Color4B color, BlendMode blend = BlendMode::Normal,
              float rotation = 0.0f) {
        renderer().drawQuads(nullptr, quad(r, color, rotation).data(), 1, blend);
    }
};

INSTANTIATE_TEST_SUITE_P(CopiesAndTriangles, PlatformRenderer, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Copies" : "Triangles"; });

TEST_P(PlatformRenderer, MapsDesignPointsThroughTheViewportWithYUp) {
    createTarget(100, 80);
    renderer().setViewport(Size(50, 40), Rect(0, 0, 100, 80));
    fill(Rect(5, 5, 10, 15), kRed);
    // x 5 … 15 → pixels 10 … 30; y 5 … 20 up from the bottom → pixel rows 40 … 70 from the top.
    EXPECT_TRUE(colorNear(pixel(10, 40), kRed));
    // The far edges are exclusive: columns 10 to 29 and rows 40 to 69 are filled, while 9, 30, 39
    // and 70 stay clear.
    EXPECT_TRUE(colorNear(pixel(29, 69), kRed));
    EXPECT_TRUE(colorNear(pixel(9, 50), kClear));
    EXPECT_TRUE(colorNear(pixel(30, 50), kClear));
    EXPECT_TRUE(colorNear(pixel(15, 39), kClear));
    EXPECT_TRUE(colorNear(pixel(15, 70), kClear));

    // Now one design unit is one pixel and the viewport covers rows 10 to 49, counted from the top
    // of the target. Its bottom edge is at row 50, so a 10 by 10 square at the design origin fills
    // columns 20 to 29 and rows 40 to 49. The red drawn through the earlier viewport stays where
    // it was, as pixel (25, 50) shows.
    renderer().setViewport(Size(50, 40), Rect(20, 10, 50, 40));
    fill(Rect(0, 0, 10, 10), kGreen);
    EXPECT_TRUE(colorNear(pixel(20, 40), kGreen));
    EXPECT_TRUE(colorNear(pixel(29, 49), kGreen));
    EXPECT_TRUE(colorNear(pixel(35, 45), kClear));
    EXPECT_TRUE(colorNear(pixel(25, 50), kRed));
}

TEST_P(PlatformRenderer, SamplesTexturesTopRowFirstAndModulatesByVertexColour) {
    createTarget(40, 20);
    // Each texel covers 10 by 10 pixels of the first quad, and the reads below fall near the texel
    // centres, away from the seams. Red and green must land in the upper half; a flipped texture
    // would show blue and white there.
    RefPtr<Texture2D> texture = textureOf(2, 2, {kRed, kGreen, kBlue, kWhite});
    ASSERT_TRUE(texture);
    renderer().drawQuads(texture, quad(Rect(0, 0, 20, 20)).data(), 1, BlendMode::Normal);
    renderer().drawQuads(texture, quad(Rect(20, 0, 20, 20), Color4B(255, 128, 0, 255)).data(), 1,
                         BlendMode::Normal);
    EXPECT_TRUE(colorNear(pixel(5, 5), kRed));
    EXPECT_TRUE(colorNear(pixel(15, 5), kGreen));
    EXPECT_TRUE(colorNear(pixel(5, 15), kBlue));
    EXPECT_TRUE(colorNear(pixel(15, 15), kWhite));
    // Each channel is texel times vertex colour over 255: white gives the vertex colour itself,
    // red keeps only its 255 of red, and green keeps only its 128 of green.
    EXPECT_TRUE(colorNear(pixel(35, 15), Color4B(255, 128, 0, 255)));
    EXPECT_TRUE(colorNear(pixel(25, 5), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(colorNear(pixel(35, 5), Color4B(0, 128, 0, 255)));
    // Guards the parameter itself: if the switch had no effect, both runs would take the same path
    // and the pixel checks alone could not tell.
    if (GetParam()) {
        EXPECT_EQ(renderer().getStatistics().geometryCalls, 0u);
    } else {
        EXPECT_EQ(renderer().getStatistics().copyCalls, 0u);
    }
}

TEST_P(PlatformRenderer, RotatesClockwiseAboutTheGivenCorners) {
    createTarget(100, 100);
    RefPtr<Texture2D> texture =
        textureOf(4, 2, {kRed, kRed, kGreen, kGreen, kRed, kRed, kGreen, kGreen});
    ASSERT_TRUE(texture);
    // A bar across the middle turned a quarter clockwise: its left (red) end goes to the top.
    renderer().drawQuads(texture, quad(Rect(20, 45, 60, 10), kWhite, 90.0f).data(), 1,
                         BlendMode::Normal);
    EXPECT_TRUE(colorNear(pixel(50, 25), kRed));
    EXPECT_TRUE(colorNear(pixel(50, 75), kGreen));
    // The unturned bar spans columns 20 to 79, so these two pixels are coloured only if the turn
    // was not applied.
    EXPECT_TRUE(colorNear(pixel(25, 50), kClear));
    EXPECT_TRUE(colorNear(pixel(75, 50), kClear));
}

// Normal mixes by source alpha: red at 128 over blue gives 255 * 128 / 255 = 128 red and 255 * 127
// / 255 = 127 blue. Additive scales the source by its alpha and adds it, so blue stays at 255. The
// target's alpha remains 255 in each case.
TEST_P(PlatformRenderer, BlendsStraightAlphaOrAddsIt) {
    struct Case {
        Color4B source;
        BlendMode blend;
        bool textured;
        Color4B expected;
    };
    const Case cases[] = {
        {Color4B(255, 0, 0, 128), BlendMode::Normal, false, Color4B(128, 0, 127, 255)},
        {Color4B(255, 0, 0, 128), BlendMode::Normal, true, Color4B(128, 0, 127, 255)},
        {Color4B(255, 0, 0, 255), BlendMode::Additive, false, Color4B(255, 0, 255, 255)},
        {Color4B(255, 0, 0, 128), BlendMode::Additive, false, Color4B(128, 0, 255, 255)},
        {Color4B(255, 0, 0, 128), BlendMode::Additive, true, Color4B(128, 0, 255, 255)},
    };
    // Multiplying by white changes nothing, so textured and plain cases with the same source and
    // blend must give the same result.
    RefPtr<Texture2D> white = textureOf(1, 1, {kWhite});
    for (const Case& c : cases) {
        createTarget(10, 10);
        fill(Rect(0, 0, 10, 10), kBlue);
        renderer().drawQuads(c.textured ? white.get() : nullptr,
                             quad(Rect(0, 0, 10, 10), c.source).data(), 1, c.blend);
        EXPECT_TRUE(colorNear(pixel(5, 5), c.expected))
            << "blend " << static_cast<int>(c.blend) << ", textured " << c.textured;
    }
}

// Each pushed rectangle is cut down to the clip already in force. The first leaves 10 to 30 on
// both axes, and the second, 25 to 45, is reduced to 25 to 30, which is rows 10 to 14 from the
// top. The third does not meet that area, so the clip is empty and the blue fill must draw
// nothing, even inside its own rectangle at pixel (2, 37). The white corner proves that three pops
// restore the whole target.
TEST_P(PlatformRenderer, ClipsToNestedRectanglesUntilPopped) {
    createTarget(40, 40);
    renderer().pushClip(Rect(10, 10, 20, 20));
    fill(Rect(0, 0, 40, 40), kRed);
    renderer().pushClip(Rect(25, 25, 20, 20));
    fill(Rect(0, 0, 40, 40), kGreen);
    renderer().pushClip(Rect(0, 0, 5, 5));
    fill(Rect(0, 0, 40, 40), kBlue);
    renderer().popClip();
    renderer().popClip();
    renderer().popClip();
    fill(Rect(0, 0, 2, 2), kWhite);

    EXPECT_TRUE(colorNear(pixel(15, 25), kRed));
    EXPECT_TRUE(colorNear(pixel(27, 12), kGreen));
    EXPECT_TRUE(colorNear(pixel(20, 20), kRed));
    EXPECT_TRUE(colorNear(pixel(5, 5), kClear));
    EXPECT_TRUE(colorNear(pixel(35, 35), kClear));
    EXPECT_TRUE(colorNear(pixel(2, 37), kClear));
    EXPECT_TRUE(colorNear(pixel(0, 39), kWhite));
}

TEST_P(PlatformRenderer, DrawsTrianglesInTheOrderGiven) {
    createTarget(20, 20);
    const Vertex lowerLeftHalf[] = {
        {0, 0, kRed, 0, 0},
        {20, 0, kRed, 0, 0},
        {0, 20, kRed, 0, 0},
    };
    renderer().drawTriangles(nullptr, lowerLeftHalf, 3, BlendMode::Normal);
    fill(Rect(0, 0, 4, 4), kGreen);
    // Two vertices make no whole triangle, so this call must draw nothing; if it drew the red half
    // again, the green square at pixel (1, 18) would be covered.
    renderer().drawTriangles(nullptr, lowerLeftHalf, 2, BlendMode::Normal);
    // Pixel (3, 12) has its centre at design point (3.5, 7.5), and 3.5 + 7.5 is below 20, so it
    // lies inside the slanted edge. Pixel (17, 2) is at (17.5, 17.5), well outside.
    EXPECT_TRUE(colorNear(pixel(3, 12), kRed));
    EXPECT_TRUE(colorNear(pixel(17, 2), kClear));
    EXPECT_TRUE(colorNear(pixel(1, 18), kGreen));
}

TEST_P(PlatformRenderer, KeepsPaintersOrderAcrossCopiesAndBatches) {
    createTarget(30, 10);
    // Half-turned quads cannot be copies, so copies and triangle batches interleave here.
    fill(Rect(0, 0, 20, 10), kRed, BlendMode::Normal, 180.0f);
    // In copy mode this quad can go out at once while the red one still waits in a batch. The
    // batch has to be submitted first, or red would end up over green at pixel (15, 5).
    fill(Rect(10, 0, 20, 10), kGreen);
    fill(Rect(25, 0, 5, 10), kBlue, BlendMode::Normal, 180.0f);
    EXPECT_TRUE(colorNear(pixel(5, 5), kRed));
    EXPECT_TRUE(colorNear(pixel(15, 5), kGreen));
    EXPECT_TRUE(colorNear(pixel(27, 5), kBlue));
}

TEST_P(PlatformRenderer, LeavesOutShapesWhollyBeyondAnEdgeOfTheTarget) {
    createTarget(20, 20);
    renderer().setViewport(Size(20, 20), Rect(0, 0, 20, 20));
    // The counters are compared as differences, so whatever they held before these shapes does not
    // matter.
    const std::uint64_t drawnBefore = renderer().getStatistics().quads;
    const std::uint64_t skippedBefore = renderer().getStatistics().skippedShapes;
    // Left, right, below and above the target, each touching its edge at most.
    for (const Rect& beyond :
         {Rect(-10, 5, 10, 5), Rect(20, 5, 5, 5), Rect(5, -5, 5, 5), Rect(5, 20, 5, 5)}) {
        fill(beyond, kRed);
    }
    // Across the left edge: the part inside is drawn.
    fill(Rect(-5, 0, 10, 5), kGreen);
    // A skipped shape raises only the skip counter; the quad counter moves by one, for the green
    // shape that crosses the edge.
    EXPECT_EQ(renderer().getStatistics().skippedShapes - skippedBefore, 4u);
    EXPECT_EQ(renderer().getStatistics().quads - drawnBefore, 1u);
    EXPECT_TRUE(colorNear(pixel(2, 17), kGreen));
    EXPECT_TRUE(colorNear(pixel(0, 10), kClear));
    EXPECT_TRUE(colorNear(pixel(19, 10), kClear));
    EXPECT_TRUE(colorNear(pixel(7, 0), kClear));
}

// A batch lasts as long as texture and blend mode stay the same. The counters run on across
// flushes, so the second group's expected total includes the first group's single call.
TEST(PlatformRendererBatching, MergesRunsOfOneTextureAndBlendIntoOneCall) {
    AutoreleasePool pool;
    auto target = SdlOffscreenTarget::create(16, 16);
    ASSERT_NE(target, nullptr);
    SdlRenderer& renderer = target->getRenderer();
    renderer.setPlainCopies(false);
    RefPtr<Texture2D> a = testing::ScreenshotFixture::textureOf(1, 1, {kRed});
    RefPtr<Texture2D> b = testing::ScreenshotFixture::textureOf(1, 1, {kGreen});
    std::vector<Vertex> quads;
    for (int i = 0; i < 3; ++i) {
        auto q = testing::ScreenshotFixture::quad(Rect(static_cast<float>(i), 0, 1, 1));
        quads.insert(quads.end(), q.begin(), q.end());
    }
    renderer.beginFrame(kClear);
    renderer.drawQuads(a, quads.data(), 3, BlendMode::Normal);
    renderer.drawQuads(a, quads.data(), 1, BlendMode::Normal);
    // Loose triangles join the batch of quads before them, so the three calls, with different
    // shapes and counts, still make one geometry call.
    renderer.drawTriangles(a, quads.data(), 3, BlendMode::Normal);
    renderer.flush();
    EXPECT_EQ(renderer.getStatistics().geometryCalls, 1u);

    // Each of these four draws changes the texture, the blend mode or both, so none can join the
    // one before: 1 + 4 = 5 calls. Returning to the first picture costs a call but no new upload.
    renderer.drawQuads(b, quads.data(), 1, BlendMode::Normal);
    renderer.drawQuads(a, quads.data(), 1, BlendMode::Normal);
    renderer.drawQuads(a, quads.data(), 1, BlendMode::Additive);
    renderer.drawQuads(nullptr, quads.data(), 1, BlendMode::Additive);
    renderer.endFrame();
    EXPECT_EQ(renderer.getStatistics().geometryCalls, 5u);
    // The two pictures and the white texel plain colour is drawn with.
    EXPECT_EQ(renderer.getStatistics().textureUploads, 3u);
}

TEST(PlatformRendererBatching, PicturesOnSharedPagesBatchTogetherAndLookAsOnTheirOwn) {
    AutoreleasePool pool;
    // One picture outlives the renderer that placed it on a page; the other dies before it.
    RefPtr<Texture2D> survivor;
    // Draws the same scene with or without shared pages and hands the pixels back through the
    // second parameter. Target and renderer are local, so they are gone when the call returns,
    // while survivor still holds a picture they drew.
    auto draw = [&survivor](bool sharesPages, std::vector<Color4B>& frame) {
        auto target = SdlOffscreenTarget::create(40, 10);
        ASSERT_NE(target, nullptr);
        SdlRenderer& renderer = target->getRenderer();
        renderer.setPlainCopies(false);
        renderer.setSharesPages(sharesPages);
        // Edge texels that differ from their neighbours: a sampler that strays past an edge
        // onto the page shows it.
        RefPtr<Texture2D> a =
            testing::ScreenshotFixture::textureOf(2, 2, {kRed, kGreen, kBlue, kWhite});
        RefPtr<Texture2D> b = testing::ScreenshotFixture::textureOf(2, 1, {kGreen, kBlue});
        renderer.beginFrame(kClear);
        renderer.drawQuads(a, testing::ScreenshotFixture::quad(Rect(0, 0, 10, 10)).data(), 1,
                           BlendMode::Normal);
        renderer.drawQuads(b, testing::ScreenshotFixture::quad(Rect(10, 0, 10, 10)).data(), 1,
                           BlendMode::Normal);
        renderer.drawQuads(
            a, testing::ScreenshotFixture::quad(Rect(20, 0, 10, 10), kWhite, 90.0f).data(), 1,
            BlendMode::Normal);
        renderer.drawQuads(nullptr,
                           testing::ScreenshotFixture::quad(Rect(30, 0, 10, 10), kBlue).data(), 1,
                           BlendMode::Normal);
        renderer.flush();
        // On their own, the textures run a, b, a, plain colour, and each change ends a batch,
        // which gives 4 calls. For a single call the white texel behind plain colour must be on
        // the same page as both pictures.
        EXPECT_EQ(renderer.getStatistics().geometryCalls, sharesPages ? 1u : 4u);
        frame = target->readFrame();
        survivor = a;
    };
    std::vector<Color4B> own;
    std::vector<Color4B> shared;
    draw(false, own);
    draw(true, shared);
    // The loop below indexes both frames by one counter, so their sizes must match first.
    ASSERT_EQ(own.size(), shared.size());
    // Equality is exact here, without the tolerance of colorNear, so even a slight bleed from a
    // neighbouring page texel fails. The frame is 40 pixels wide, hence the division for column
    // and row.
    for (std::size_t i = 0; i < own.size(); ++i) {
        EXPECT_TRUE(own[i] == shared[i]) << "pixel " << i % 40 << "," << i / 40;
    }
}

TEST(PlatformRendererTextures, UploadsOncePerResetAndSurvivesEitherDyingFirst) {
    AutoreleasePool pool;
    RefPtr<Texture2D> texture = testing::ScreenshotFixture::textureOf(1, 1, {kGreen});
    const auto q = testing::ScreenshotFixture::quad(Rect(0, 0, 4, 4));
    {
        auto first = SdlOffscreenTarget::create(4, 4);
        auto second = SdlOffscreenTarget::create(4, 4);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // As triangles the picture needs a device texture; the software renderer's copies are
        // drawn from the picture's own pixels.
        first->getRenderer().setPlainCopies(false);
        second->getRenderer().setPlainCopies(false);
        // Three frames with one unchanged picture must cost one upload: the device copy is kept
        // from frame to frame.
        for (int frame = 0; frame < 3; ++frame) {
            first->getRenderer().beginFrame(kClear);
            first->getRenderer().drawQuads(texture, q.data(), 1, BlendMode::Normal);
            first->getRenderer().endFrame();
        }
        EXPECT_EQ(first->getRenderer().getStatistics().textureUploads, 1u);

        // Invalidating makes the next use upload again from the picture's own pixels, so the count
        // goes from 1 to 2 and the colour is unchanged.
        first->getRenderer().invalidateTextures();
        first->getRenderer().beginFrame(kClear);
        first->getRenderer().drawQuads(texture, q.data(), 1, BlendMode::Normal);
        EXPECT_EQ(first->getRenderer().getStatistics().textureUploads, 2u);
        EXPECT_TRUE(colorNear(first->readPixel(1, 1), kGreen));

        // A second renderer makes its own copy; the first one's is not reused.
        second->getRenderer().beginFrame(kClear);
        second->getRenderer().drawQuads(texture, q.data(), 1, BlendMode::Normal);
        EXPECT_TRUE(colorNear(second->readPixel(1, 1), kGreen));
        EXPECT_EQ(second->getRenderer().getStatistics().textureUploads, 1u);
    }
    // The renderers are gone with the device copy still in the texture's slot.
    EXPECT_NE(texture->getBackendHandle(), nullptr);
    // The picture outlived both renderers, so letting go of it must not depend on either of them
    // still existing.
    texture = nullptr;

    auto third = SdlOffscreenTarget::create(4, 4);
    ASSERT_NE(third, nullptr);
    RefPtr<Texture2D> shortLived = testing::ScreenshotFixture::textureOf(1, 1, {kRed});
    third->getRenderer().drawQuads(shortLived, q.data(), 1, BlendMode::Normal);
    // The flush submits the quad while its picture is still alive; a batch left waiting would
    // refer to a texture that is released on the next lines.
    third->getRenderer().flush();
    shortLived = nullptr;
    // Draining releases any reference the pool still holds, so the picture can die before its
    // renderer. The red already drawn must remain in the frame.
    pool.drain();
    EXPECT_TRUE(colorNear(third->readPixel(1, 1), kRed));
}

TEST(PlatformScreenshot, WritesThePixelsOfTheFrameToPNG) {
    AutoreleasePool pool;
    auto target = SdlOffscreenTarget::create(8, 6);
    ASSERT_NE(target, nullptr);
    target->getRenderer().beginFrame(kBlue);
    // Design y 3 to 6 is the top half of a frame 6 pixels high, so red belongs in the upper left
    // corner of the saved file. An image written upside down would have blue there.
    target->getRenderer().drawQuads(nullptr,
                                    testing::ScreenshotFixture::quad(Rect(0, 3, 4, 3), kRed).data(),
                                    1, BlendMode::Normal);
    const std::string path = ::testing::TempDir() + "platform_screenshot.png";
    ASSERT_TRUE(target->savePNG(path));

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // The loaded surface may have another layout; RGBA32 fixes the byte order as red, green, blue,
    // alpha, which the indexes below rely on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 8);
    EXPECT_EQ(rgba->h, 6);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[2], 0);
    // Last row, last column, 4 bytes to a pixel. Rows are stepped by pitch because a surface may
    // pad them beyond width times 4.
    const std::uint8_t* lowerRight = pixels + 5 * rgba->pitch + 7 * 4;
    EXPECT_EQ(lowerRight[0], 0);
    EXPECT_EQ(lowerRight[2], 255);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);

    LogCapture log;
    // A failed save returns false and names the path in the log, instead of ending the program.
    EXPECT_FALSE(target->savePNG("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(log.contains("/nonexistent-folder/shot.png"));
    // Reading outside the frame is allowed and gives transparent black.
    EXPECT_TRUE(colorNear(target->readPixel(-1, 0), Color4B(0, 0, 0, 0)));
}

}  // namespace
}  // namespace engine
