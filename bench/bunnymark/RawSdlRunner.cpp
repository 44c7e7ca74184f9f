/*
 * Draws the field with plain SDL: the bunnies' corners are recomputed into one vertex array each
 * frame and go out in a single SDL_RenderGeometry call. runRawSdl opens the window and renderer,
 * checks the back end and tears down in reverse order; drawField makes the texture and arrays,
 * times the frames and saves the snapshot. Poses come from the frame number, so no motion carries
 * over from one frame to the next.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <vector>

#include "bench/bunnymark/BunnyAtlas.h"
#include "bench/bunnymark/BunnyCorners.h"
#include "bench/bunnymark/BunnyField.h"
#include "bench/bunnymark/FrameLoop.h"
#include "bench/bunnymark/Runners.h"
#include "bench/bunnymark/SdlBackend.h"

namespace bunnymark {
namespace {

// Fills the four corners (bottom-left, bottom-right, top-left, top-right on screen) of a bunny in
// window pixels, y down, turned clockwise about its centre.
void placeBunny(const Bunny& bunny, const BunnyPose& pose, int windowHeight, SDL_Vertex* corners) {
    constexpr float kTexel = 1.0f / BunnyAtlas::kSize;
    // Texture coordinates run from 0 to 1: frame 3 starts at pixel (32, 32) and so covers 0.5 to 1
    // both ways.
    const float u0 = static_cast<float>(BunnyAtlas::cellX(bunny.frame)) * kTexel;
    const float v0 = static_cast<float>(BunnyAtlas::cellY(bunny.frame)) * kTexel;
    const float u1 = u0 + BunnyAtlas::kCell * kTexel;
    const float v1 = v0 + BunnyAtlas::kCell * kTexel;
    const SDL_Color color{bunny.red, bunny.green, bunny.blue, 255};
    const std::array<CornerPoint, 4> positions = turnedCorners(
        pose, windowHeight, {{{-1.0f, 1.0f}, {1.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}}});
    // Must follow the corner order above. The lower edge on screen takes v1, since the sheet's
    // rows run top down.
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
    // The pitch is 64 * 4 = 256 bytes a row. If only the upload fails, the texture is freed by
    // SDL_DestroyRenderer in runRawSdl.
    if (!texture ||
        SDL_UpdateTexture(texture, nullptr, atlas.getPixels().data(), BunnyAtlas::kSize * 4) != 0) {
        return RunResult::failure(std::string("cannot make the atlas texture: ") + SDL_GetError());
    }
    // The empty parts of a cell have alpha 0, so blending lets the bunnies behind show through.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);

    const BunnyField field(settings.sprites, settings.fieldWidth(), settings.fieldHeight());
    // SDL scales the field's points to window pixels, as a game written on SDL would.
    SDL_RenderSetScale(renderer, static_cast<float>(settings.scale),
                       static_cast<float>(settings.scale));
    const std::vector<Bunny>& bunnies = field.getBunnies();
    std::vector<SDL_Vertex> vertices(bunnies.size() * 4);
    std::vector<int> indices;
    indices.reserve(bunnies.size() * 6);
    // The two triangles of a bunny share the edge between corners 1 and 2; bunny 1 gets 4, 5, 6,
    // 6, 5, 7. The indices depend on the count alone, so they are built once, outside the timed
    // frames.
    for (int base = 0; base < static_cast<int>(vertices.size()); base += 4) {
        for (int corner : {0, 1, 2, 2, 1, 3}) {
            indices.push_back(base + corner);
        }
    }
    // Stops short of presenting, so that the snapshot can read the frame back while the back
    // buffer still holds it.
    auto drawFrame = [&](int frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        const float seconds = static_cast<float>(frame) * kFrameSeconds;
        for (std::size_t i = 0; i < bunnies.size(); ++i) {
            // Corners are in field points, so y is flipped against the field's height; the
            // renderer's scale then enlarges the result.
            placeBunny(bunnies[i], BunnyField::poseAt(bunnies[i], seconds), settings.fieldHeight(),
                       &vertices[i * 4]);
        }
        SDL_SetRenderDrawColor(renderer, 40, 44, 52, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
    };
    RunResult result;
    result.ok = true;
    const FrameTimes times = timeFrames(settings, [&](int frame) {
        drawFrame(frame);
        SDL_RenderPresent(renderer);
    });
    result.millisecondsPerFrame = times.wallMilliseconds;
    result.cpuMillisecondsPerFrame = times.cpuMilliseconds;
    if (!settings.snapshotPath.empty()) {
        // After 10 warm-up and 20 measured frames this would be frame 31, the step the engine
        // runner saves too.
        drawFrame(settings.warmupFrames + settings.measuredFrames + 1);
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, settings.width, settings.height, 32,
                                                           SDL_PIXELFORMAT_RGBA32);
        // The tests run left to right: pixels are read only into a surface that exists, and the
        // file is written only after a successful read. A failure replaces the timings as well.
        if (!shot ||
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                 shot->pitch) != 0 ||
            IMG_SavePNG(shot, settings.snapshotPath.c_str()) != 0) {
            result =
                RunResult::failure(std::string("cannot write the snapshot: ") + SDL_GetError());
        }
        SDL_FreeSurface(shot);
    }
    SDL_DestroyTexture(texture);
    return result;
}

}  // namespace

RunResult runRawSdl(const RunSettings& settings) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return RunResult::failure(std::string("SDL_Init: ") + SDL_GetError());
    }
    requestSdlBackend(settings.backend);
    SDL_Window* window =
        SDL_CreateWindow("bunnymark: raw SDL", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, SDL_WINDOW_SHOWN);
    // The error text is taken right after SDL_CreateWindow, before another SDL call can change it;
    // the result is replaced once there is a window.
    RunResult result = RunResult::failure(std::string("cannot open the window: ") + SDL_GetError());
    if (window) {
        // Neither choice asks for vsync, which would make presenting wait for the display.
        const Uint32 flags = settings.backend == Backend::Software ? SDL_RENDERER_SOFTWARE
                                                                   : SDL_RENDERER_ACCELERATED;
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
        result = checkSdlBackend(renderer, settings.backend);
        if (result.ok) {
            const std::string name = result.info;
            result = drawField(renderer, settings);
            if (result.ok) {
                result.info = name;
            }
        }
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
    return result;
}

}  // namespace bunnymark
