/*
 * Draws the bunny field through plain SDL, with the whole field batched into one geometry call per
 * frame. Texture, vertex buffer and indices are set up once; each frame then works out every pose
 * from the frame number alone, rewrites the vertices and submits them. No motion is carried from
 * frame to frame, so a frame number alone fixes the picture.
 */
#include <SDL.h>

#include <array>
#include <vector>

#include "bench/bunnymark/BunnyAtlas.h"
#include "bench/bunnymark/BunnyCorners.h"
#include "bench/bunnymark/BunnyField.h"
#include "bench/bunnymark/FrameLoop.h"
#include "bench/bunnymark/Runners.h"
#include "bench/common/BenchWindows.h"
#include "bench/common/FrameTimer.h"

namespace bunnymark {
namespace {

// Fills the four corners (bottom-left, bottom-right, top-left, top-right on screen) of a bunny in
// window pixels, y down, turned clockwise about its centre.
void placeBunny(const Bunny& bunny, const BunnyPose& pose, int windowHeight, SDL_Vertex* corners) {
    // Texture coordinates run from 0 to 1 over the 64-pixel sheet: frame 3 has its corner at (32,
    // 32), so u and v both go from 0.5 to 1.
    constexpr float kTexel = 1.0f / BunnyAtlas::kSize;
    const float u0 = static_cast<float>(BunnyAtlas::cellX(bunny.frame)) * kTexel;
    const float v0 = static_cast<float>(BunnyAtlas::cellY(bunny.frame)) * kTexel;
    const float u1 = u0 + BunnyAtlas::kCell * kTexel;
    const float v1 = v0 + BunnyAtlas::kCell * kTexel;
    const SDL_Color color{bunny.red, bunny.green, bunny.blue, 255};
    const std::array<CornerPoint, 4> positions = turnedCorners(
        pose, windowHeight, {{{-1.0f, 1.0f}, {1.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}}});
    // Same corner order as the sides above; the sheet's rows run top down, so the bottom corners
    // take the larger v1.
    const float texels[4][2] = {{u0, v1}, {u1, v1}, {u0, v0}, {u1, v0}};
    for (int i = 0; i < 4; ++i) {
        corners[i].position = {positions[i].x, positions[i].y};
        corners[i].color = color;
        corners[i].tex_coord = {texels[i][0], texels[i][1]};
    }
}

RunResult drawField(SDL_Renderer* renderer, const RunSettings& settings) {
    const BunnyAtlas atlas;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                          BunnyAtlas::kSize, BunnyAtlas::kSize);
    if (!texture ||
        SDL_UpdateTexture(texture, nullptr, atlas.getPixels().data(), BunnyAtlas::kSize * 4) != 0) {
        return RunResult::failure(std::string("cannot make the atlas texture: ") + SDL_GetError());
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);

    const BunnyField field(settings.sprites, settings.fieldWidth(), settings.fieldHeight());
    // SDL scales the field's points to window pixels, as a game written on SDL would.
    SDL_RenderSetScale(renderer, static_cast<float>(settings.scale),
                       static_cast<float>(settings.scale));
    const std::vector<Bunny>& bunnies = field.getBunnies();
    std::vector<SDL_Vertex> vertices(bunnies.size() * 4);
    std::vector<int> indices;
    indices.reserve(bunnies.size() * 6);
    // Corners 1 and 2 are the diagonal both triangles share; the second bunny, base 4, gets 4, 5,
    // 6 and 6, 5, 7. The list depends only on the bunny count, so it serves every frame.
    for (int base = 0; base < static_cast<int>(vertices.size()); base += 4) {
        for (int corner : {0, 1, 2, 2, 1, 3}) {
            indices.push_back(base + corner);
        }
    }
    auto drawFrame = [&](int frame) {
        benchdriver::drainEvents();
        const float seconds = static_cast<float>(frame) * kFrameSeconds;
        for (std::size_t i = 0; i < bunnies.size(); ++i) {
            // The height is in field points, not window pixels, because the render scale set above
            // multiplies the finished corners.
            placeBunny(bunnies[i], BunnyField::poseAt(bunnies[i], seconds), settings.fieldHeight(),
                       &vertices[i * 4]);
        }
        SDL_SetRenderDrawColor(renderer, 40, 44, 52, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
    };
    RunResult result = benchdriver::timeFrames(settings, [&](int frame) {
        drawFrame(frame);
        SDL_RenderPresent(renderer);
    });
    if (!settings.snapshotPath.empty()) {
        // One step past the warm-up and measured frames: 10 and 100 give frame 111. It is not
        // presented, since SDL doesn't keep the back buffer's content after a present.
        drawFrame(settings.warmupFrames + settings.measuredFrames + 1);
        if (!benchdriver::saveRendererPng(renderer, settings.snapshotPath)) {
            result =
                RunResult::failure(std::string("cannot write the snapshot: ") + SDL_GetError());
        }
    }
    SDL_DestroyTexture(texture);
    return result;
}

}  // namespace

RunResult runRawSdl(const RunSettings& settings) {
    return benchdriver::runInRawWindow(settings, "bunnymark: raw SDL", [&](SDL_Renderer* renderer) {
        return drawField(renderer, settings);
    });
}

}  // namespace bunnymark
