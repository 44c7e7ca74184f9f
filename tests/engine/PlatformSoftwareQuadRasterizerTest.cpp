/*
 * Draws small textured quads onto black surfaces and reads the pixels back. The expected places
 * come from the same rotation that set the corners: the middle of a texel is turned like the
 * picture and must show that texel's colour. Other checks draw a shape whole and in two halves and
 * compare the surfaces, count the pixels inside a clip, and offer a shape that is no
 * parallelogram, which must be declined. Corners go in as bottom left, bottom right, top left, top
 * right throughout.
 */
#include "engine/platform/sdl/SoftwareQuadRasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Corner = SoftwareQuadRasterizer::Corner;

// Quads are centred near 60. The largest is 80 pixels square, so a corner lies at most 40 × √2,
// about 56.6 pixels, from the centre and stays on the surface at any angle.
constexpr int kSide = 120;
constexpr Color4B kPlain(255, 255, 255, 255);

// A surface of opaque black, as a frame is before its pictures.
struct Target {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    Target() { SDL_FillRect(surface, nullptr, 0xff000000u); }
    ~Target() { SDL_FreeSurface(surface); }
    // The pitch is in bytes, so a quarter of it steps one row of 32-bit pixels. Alpha is masked
    // off, which makes an untouched pixel read as 0.
    std::uint32_t at(int x, int y) const {
        return static_cast<const std::uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x] &
               0x00ffffffu;
    }
};

const SDL_Rect kWhole{0, 0, kSide, kSide};

// The four corners of a picture of `wide` × `high` texels turned by `degrees` about `centre`,
// at `scale` pixels a texel: bottom left, bottom right, top left, top right, as the renderer's
// quads come (the picture's top row is at the top).
void turned(float degrees, float scale, float centreX, float centreY, float wide, float high,
            Corner (&corners)[4]) {
    // With y growing downwards, a positive angle turns the picture clockwise on the surface.
    const float c = std::cos(degrees * 3.14159265f / 180.0f);
    const float s = std::sin(degrees * 3.14159265f / 180.0f);
    const float halfW = wide * scale / 2.0f;
    const float halfH = high * scale / 2.0f;
    // A positive y offset is the bottom edge, because y grows downwards.
    const float offsets[4][2] = {
        {-halfW, halfH}, {halfW, halfH}, {-halfW, -halfH}, {halfW, -halfH}};
    // Texture coordinates count texels, not fractions of the picture, and the far corner is the
    // outer edge: 4, 4 for a 4 × 4 picture.
    const float texels[4][2] = {{0, high}, {wide, high}, {0, 0}, {wide, 0}};
    for (int i = 0; i < 4; ++i) {
        // At 90 degrees, scale 20 and centre 60, 60, the bottom left offset of -40, 40 becomes 60
        // - 40, 60 - 40, so that corner lands at 20, 20, the upper left.
        corners[i] =
            Corner{centreX + offsets[i][0] * c - offsets[i][1] * s,
                   centreY + offsets[i][0] * s + offsets[i][1] * c, texels[i][0], texels[i][1]};
    }
}

// Opaque texels of distinct colours, 4 × 4.
std::vector<std::uint8_t> checkerOfSixteen() {
    // Green runs from 255 down to 120, so no texel is black and a pixel that reads 0 was not
    // drawn. Full alpha makes normal blending put down the texel's own colour.
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 16; ++i) {
        rgba.insert(rgba.end(),
                    {static_cast<std::uint8_t>(16 * i), static_cast<std::uint8_t>(255 - 9 * i),
                     static_cast<std::uint8_t>(40 + 7 * i), 255});
    }
    return rgba;
}

// Packs a texel in the form Target::at returns. Column 1 of row 0 is 16, 246, 47 and gives
// 0x10f62f. The row length of 4 is fixed, so this fits the sixteen-texel picture alone.
std::uint32_t colourOfTexel(const std::vector<std::uint8_t>& rgba, int column, int row) {
    const std::uint8_t* t = &rgba[(row * 4 + column) * 4];
    return (std::uint32_t{t[0]} << 16) | (std::uint32_t{t[1]} << 8) | t[2];
}

TEST(PlatformSoftwareQuadRasterizer, EveryPixelTakesTheTexelUnderItsCentre) {
    const std::vector<std::uint8_t> rgba = checkerOfSixteen();
    for (float degrees : {0.0f, 90.0f, 30.0f, -137.0f}) {
        SCOPED_TRACE(degrees);
        Target target;
        Corner corners[4];
        const float scale = 20.0f;
        turned(degrees, scale, 60.0f, 60.0f, 4.0f, 4.0f, corners);
        SoftwareQuadRasterizer rasterizer;
        ASSERT_TRUE(rasterizer.draw(rgba.data(), 4, 4, corners, BlendMode::Normal, kPlain, kWhole,
                                    *target.surface));
        // The middle of every texel, turned with the picture, shows that texel.
        const float c = std::cos(degrees * 3.14159265f / 180.0f);
        const float s = std::sin(degrees * 3.14159265f / 180.0f);
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                // Column 0 gives (0.5 - 2) × 20 = -30, the middle of a texel that spans -40 to
                // -20. Ten pixels remain to each side, so rounding cannot tip the sample into a
                // neighbour.
                const float dx = (column + 0.5f - 2.0f) * scale;
                const float dy = (row + 0.5f - 2.0f) * scale;
                const int x = static_cast<int>(std::floor(60.0f + dx * c - dy * s));
                const int y = static_cast<int>(std::floor(60.0f + dx * s + dy * c));
                EXPECT_EQ(target.at(x, y), colourOfTexel(rgba, column, row))
                    << "texel " << column << ", " << row;
            }
        }
        // Beyond the picture's corners nothing is drawn.
        EXPECT_EQ(target.at(2, 2), 0u);
        // Both probes lie about 81 pixels from the centre, out of the quad's reach at each angle.
        EXPECT_EQ(target.at(117, 117), 0u);
    }
}

TEST(PlatformSoftwareQuadRasterizer, ShapesSharingAnEdgeCoverEveryPixelOnce) {
    // One texel of dark grey added: a pixel drawn twice would be twice as bright.
    const std::vector<std::uint8_t> grey = {10, 10, 10, 255};
    // Turned, and upright with the shared edge through a column of pixel centres.
    for (const auto& [degrees, centreX] : {std::pair{23.0f, 60.0f}, std::pair{0.0f, 60.5f}}) {
        SCOPED_TRACE(degrees);
        Corner whole[4];
        turned(degrees, 1.0f, centreX, 60.0f, 70.0f, 50.0f, whole);
        // Cut in two across the middle of its bottom and top edges.
        auto between = [](const Corner& a, const Corner& b) {
            return Corner{(a.x + b.x) / 2, (a.y + b.y) / 2, 0.5f, 0.5f};
        };
        const Corner middleBottom = between(whole[0], whole[1]);
        const Corner middleTop = between(whole[2], whole[3]);
        Corner left[4] = {whole[0], middleBottom, whole[2], middleTop};
        Corner right[4] = {middleBottom, whole[1], middleTop, whole[3]};
        // turned() gave texel coordinates up to 70 by 50; all corners are set to the middle of the
        // single texel, so position alone decides what a pixel gets.
        for (Corner* shape : {&whole[0], &left[0], &right[0]}) {
            for (int i = 0; i < 4; ++i) {
                shape[i].u = 0.5f;
                shape[i].v = 0.5f;
            }
        }
        SoftwareQuadRasterizer rasterizer;
        Target once;
        ASSERT_TRUE(rasterizer.draw(grey.data(), 1, 1, whole, BlendMode::Additive, kPlain, kWhole,
                                    *once.surface));
        Target halves;
        // Both halves are added onto one surface. A pixel missed at the seam stays 0 and one drawn
        // twice reads 20 a channel, and either differs from the 10 of the whole shape.
        ASSERT_TRUE(rasterizer.draw(grey.data(), 1, 1, left, BlendMode::Additive, kPlain, kWhole,
                                    *halves.surface));
        ASSERT_TRUE(rasterizer.draw(grey.data(), 1, 1, right, BlendMode::Additive, kPlain, kWhole,
                                    *halves.surface));
        int covered = 0;
        int differing = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                covered += once.at(x, y) != 0 ? 1 : 0;
                differing += once.at(x, y) != halves.at(x, y) ? 1 : 0;
            }
        }
        // Keeps two empty surfaces from passing as equal. The number of covered centres may stray
        // from the area of 3500 by 120, half the outline's length.
        EXPECT_NEAR(covered, 70 * 50, 70 + 50);
        EXPECT_EQ(differing, 0);
    }
}

TEST(PlatformSoftwareQuadRasterizer, KeepsToTheClipAndRefusesShapesThatAreNotParallelograms) {
    const std::vector<std::uint8_t> rgba = checkerOfSixteen();
    Corner corners[4];
    turned(30.0f, 20.0f, 60.0f, 60.0f, 4.0f, 4.0f, corners);
    SoftwareQuadRasterizer rasterizer;
    Target clipped;
    ASSERT_TRUE(rasterizer.draw(rgba.data(), 4, 4, corners, BlendMode::Normal, kPlain,
                                SDL_Rect{50, 50, 20, 20}, *clipped.surface));
    int drawn = 0;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const bool inClip = x >= 50 && x < 70 && y >= 50 && y < 70;
            if (clipped.at(x, y) != 0) {
                ++drawn;
                EXPECT_TRUE(inClip) << x << ", " << y;
            }
        }
    }
    // The clip's corners are about 14 pixels from the centre and the picture's edges 40, so the
    // picture fills the clip: 20 × 20 pixels.
    EXPECT_EQ(drawn, 400);

    // Moving one corner alone leaves the top edge no longer equal and parallel to the bottom one.
    corners[3].x += 5.0f;
    Target untouched;
    EXPECT_FALSE(rasterizer.draw(rgba.data(), 4, 4, corners, BlendMode::Normal, kPlain, kWhole,
                                 *untouched.surface));
    // The centre lies well inside the shape, so a shape drawn after all would show here.
    EXPECT_EQ(untouched.at(60, 60), 0u);
}

}  // namespace
}  // namespace engine
