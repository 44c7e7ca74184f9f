/*
 * Draws the same picture onto two surfaces that begin with identical pixels, one through SDL's
 * software renderer and one through SoftwareBlender, and asks for the same result bit by bit. A
 * table gives the source, target, blend, modulation and clip of each copy, and one parameterised
 * test walks that table once per surface format. A single random generator feeds texels and
 * backgrounds, and it is wound back between the two surfaces so that both start alike. Where the
 * blender is expected to decline a copy, its return value is what gets checked.
 */
#include "engine/platform/sdl/SoftwareBlender.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

// A copy as the renderer hands it to SDL's software renderer.
struct CopyCase {
    const char* name;
    SDL_Rect source;
    // In surface pixels, and allowed to be fractional or to reach past the surface on any side.
    SDL_FRect target;
    BlendMode blend;
    // Goes to SDL as a colour factor and an alpha factor, 255 leaving a channel as it is.
    Color4B modulation;
    // Empty: no clip.
    SDL_Rect clip;
    // Whether the blender mirrors SDL here; when not, it must draw nothing and say so.
    bool mirrored = true;
};

// The table writes this size out as {0, 0, 41, 29} and its double as 82 by 58, so a change here
// has to be carried into the rows below.
constexpr int kPictureWide = 41;
constexpr int kPictureHigh = 29;
// Some rows depend on leaving this area: a target at 70, 50 of 72 by 50 ends at 142, 100, beyond
// 120 by 90.
constexpr int kSurfaceWide = 120;
constexpr int kSurfaceHigh = 90;
constexpr Color4B kPlain(255, 255, 255, 255);

// A clip that cuts a scaled target is expected to be mirrored when the target also leaves the
// surface, as {-20, 10, 82, 58} does, and declined when the target lies wholly inside it, as {10,
// 8, 82, 58} does in the last row. A clip that holds the whole scaled target, or that cuts an
// unscaled one, is mirrored too.
const CopyCase kCases[] = {
    {"twice as large", {0, 0, 41, 29}, {10, 8, 82, 58}, BlendMode::Normal, kPlain, {}},
    {"twice as large, modulated",
     {0, 0, 41, 29},
     {10, 8, 82, 58},
     BlendMode::Normal,
     Color4B(200, 90, 255, 170),
     {}},
    {"uneven scale at a fractional place",
     {3, 2, 30, 20},
     {7.6f, 5.3f, 53.7f, 31.2f},
     BlendMode::Normal,
     kPlain,
     {}},
    {"past the top left", {0, 0, 41, 29}, {-13.5f, -7, 82, 58}, BlendMode::Normal, kPlain, {}},
    {"past the bottom right, faded",
     {5, 4, 36, 25},
     {70, 50, 72, 50},
     BlendMode::Normal,
     Color4B(255, 255, 255, 120),
     {}},
    {"past the edge and clipped",
     {0, 0, 41, 29},
     {-20, 10, 82, 58},
     BlendMode::Normal,
     kPlain,
     {5, 12, 60, 40}},
    {"unscaled", {0, 0, 41, 29}, {30, 20, 41, 29}, BlendMode::Normal, kPlain, {}},
    {"unscaled and tinted",
     {0, 0, 41, 29},
     {30, 20, 41, 29},
     BlendMode::Normal,
     Color4B(255, 128, 0, 255),
     {}},
    {"unscaled and clipped",
     {0, 0, 41, 29},
     {30, 20, 41, 29},
     BlendMode::Normal,
     kPlain,
     {40, 0, 20, 35}},
    {"scaled inside a clip",
     {0, 0, 41, 29},
     {10, 8, 82, 58},
     BlendMode::Normal,
     kPlain,
     {0, 0, 100, 70}},
    {"added", {0, 0, 41, 29}, {10, 8, 82, 58}, BlendMode::Additive, kPlain, {}},
    {"added past the edge, modulated",
     {0, 0, 41, 29},
     {-9, 40, 82, 58},
     BlendMode::Additive,
     Color4B(180, 255, 60, 200),
     {}},
    {"scaled and cut by a clip inside the surface",
     {0, 0, 41, 29},
     {10, 8, 82, 58},
     BlendMode::Normal,
     kPlain,
     {20, 20, 50, 50},
     false},
};

// Texels of every kind a picture has: transparent, opaque and in between.
std::vector<std::uint8_t> pictureTexels(std::mt19937& random) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kPictureWide) * kPictureHigh * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
            rgba[i + c] = static_cast<std::uint8_t>(random());
        }
        // About a quarter of the texels become fully transparent and a quarter fully opaque; the
        // rest take a random alpha, which may again be 0 or 255.
        const unsigned kind = random() % 4;
        rgba[i + 3] = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<std::uint8_t>(random());
    }
    // Runs of transparent and of opaque texels, which the blender passes over or copies in
    // groups.
    for (int y = 0; y < kPictureHigh; y += 3) {
        // Of each three rows the first starts with 17 transparent texels, the second has opaque
        // ones in columns 20 to 36, and the third stays random. The last y is 27, so y + 1 is 28
        // and still inside the 29 rows.
        for (int x = 0; x < 17; ++x) {
            rgba[(static_cast<std::size_t>(y) * kPictureWide + x) * 4 + 3] = 0;
            rgba[(static_cast<std::size_t>(y + 1) * kPictureWide + x + 20) * 4 + 3] = 255;
        }
    }
    return rgba;
}

// Takes one random value per pixel, row by row, so an equal generator state and format give an
// equal surface. The caller frees the result.
SDL_Surface* surfaceOf(Uint32 format, std::mt19937& random) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kSurfaceWide, kSurfaceHigh, 32, format);
    auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
        // The pitch counts bytes and may exceed the row's pixels, so the row is found on the byte
        // pointer before the cast.
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            // Opaque, as a frame is once its background is down.
            row[x] = static_cast<std::uint32_t>(random()) | 0xff000000u;
        }
    }
    return surface;
}

// Gives the reference result. The renderer draws straight into the caller's surface and does not
// own it, so the pixels remain after the renderer is destroyed.
void drawWithSdl(const std::vector<std::uint8_t>& rgba, const CopyCase& copy,
                 SDL_Surface* surface) {
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    // RGBA32 names the order of bytes in memory, r, g, b, a, whatever the machine's endianness,
    // which is how pictureTexels lays them out.
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, kPictureWide, kPictureHigh);
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    SDL_UpdateTexture(texture, nullptr, rgba.data(), kPictureWide * 4);
    SDL_SetTextureBlendMode(
        texture, copy.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, copy.modulation.r, copy.modulation.g, copy.modulation.b);
    SDL_SetTextureAlphaMod(texture, copy.modulation.a);
    // SDL switches clipping off by a null pointer, not by an empty rectangle, so an empty clip is
    // not handed on.
    if (!SDL_RectEmpty(&copy.clip)) {
        SDL_RenderSetClipRect(renderer, &copy.clip);
    }
    SDL_RenderCopyF(renderer, texture, &copy.source, &copy.target);
    // SDL may keep draw commands in a queue; the flush brings the copy into the surface before the
    // texture goes away.
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
}

// Pixels where the two surfaces differ, with the first few named. The padding byte of a surface
// without alpha is not compared: SDL writes it one way or another by path and never reads it.
std::string differences(const SDL_Surface* expected, const SDL_Surface* actual) {
    const std::uint32_t compared = expected->format->Amask != 0 ? 0xffffffffu : 0x00ffffffu;
    int count = 0;
    std::string first;
    for (int y = 0; y < expected->h; ++y) {
        const auto* want = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(expected->pixels) + y * expected->pitch);
        const auto* got = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(actual->pixels) + y * actual->pitch);
        for (int x = 0; x < expected->w; ++x) {
            // The count rises for each differing pixel, but text is added for the first three
            // alone: ten differences give "10 pixels differ:" and three places.
            if (((want[x] ^ got[x]) & compared) != 0 && ++count <= 3) {
                char line[96];
                std::snprintf(line, sizeof line, " (%d, %d) SDL %08x, blender %08x;", x, y, want[x],
                              got[x]);
                first += line;
            }
        }
    }
    // Equal surfaces give an empty string, so comparing with "" prints the places when a test
    // fails.
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ:" + first;
}

class PlatformSoftwareBlender : public ::testing::TestWithParam<Uint32> {};

// One format with an alpha channel and one whose top byte is padding, which differences() leaves
// out.
INSTANTIATE_TEST_SUITE_P(TargetFormats, PlatformSoftwareBlender,
                         ::testing::Values(SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888),
                         [](const auto& info) {
                             return info.param == SDL_PIXELFORMAT_RGB888 ? "Xrgb" : "Argb";
                         });

TEST_P(PlatformSoftwareBlender, DrawsEveryCopyToTheBitAsSdlDoes) {
    // A fixed seed repeats the same pixels on each run. The generator runs on through the table,
    // so adding or moving a row changes the data of the rows after it.
    std::mt19937 random(20270105);
    SoftwareBlender blender;
    for (const CopyCase& copy : kCases) {
        SCOPED_TRACE(copy.name);
        const std::vector<std::uint8_t> rgba = pictureTexels(random);
        // Saved after the texels are drawn and put back before the second surface, so both get the
        // same background.
        const std::mt19937 state = random;
        SDL_Surface* bySdl = surfaceOf(GetParam(), random);
        random = state;
        SDL_Surface* byBlender = surfaceOf(GetParam(), random);
        drawWithSdl(rgba, copy, bySdl);
        // The blender is given a clip on each call, so "no clip" becomes the whole surface.
        const SDL_Rect clip =
            SDL_RectEmpty(&copy.clip) ? SDL_Rect{0, 0, kSurfaceWide, kSurfaceHigh} : copy.clip;
        // The picture's width goes in as 41 texels, where SDL_UpdateTexture took 164 bytes a row.
        const bool drew = blender.copy(rgba.data(), kPictureWide, copy.source, copy.target,
                                       copy.blend, copy.modulation, clip, *byBlender);
        EXPECT_EQ(drew, copy.mirrored);
        if (drew) {
            EXPECT_EQ(differences(bySdl, byBlender), "");
        }
        SDL_FreeSurface(bySdl);
        SDL_FreeSurface(byBlender);
    }
}

}  // namespace
}  // namespace engine
