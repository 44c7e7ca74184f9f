/*
 * Measures the cost of copying one picture over the whole window each frame, a floor to set the
 * game's own frames against. runScreenCopy brings up SDL, a window and a renderer, checks that the
 * renderer is the backend asked for, then hands it to copyFrames, which loads the picture, has
 * timeFrames call its draw-and-present step, and may save a snapshot. Teardown runs in reverse
 * order: texture, renderer, window, SDL.
 */
#include <SDL.h>
#include <SDL_image.h>

#include "bench/bunnymark/SdlBackend.h"
#include "bench/game_frame/FrameClock.h"
#include "bench/game_frame/Runs.h"

namespace gameframe {
namespace {

// The design area's height, which the game fits to the window's.
constexpr float kDesignHeight = 320.0f;

RunResult copyFrames(SDL_Renderer* renderer, const RunSettings& settings) {
    const std::string path =
        std::string(GRAVELURK_RESOURCES_DIR) + "/" + backgroundPicture(settings.chapter);
    SDL_Texture* picture = IMG_LoadTexture(renderer, path.c_str());
    if (!picture) {
        return RunResult::failure("cannot load " + path + ": " + IMG_GetError());
    }
    // Without blending each pixel is overwritten, so the cost is that of a plain copy even if the
    // picture carries alpha.
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    int wide = 0;
    int high = 0;
    SDL_QueryTexture(picture, nullptr, nullptr, &wide, &high);
    int windowWide = 0;
    int windowHigh = 0;
    SDL_GetRendererOutputSize(renderer, &windowWide, &windowHigh);
    // Centred at the design area's scale, as the game's background sprite stands.
    const float scale = static_cast<float>(windowHigh) / kDesignHeight;
    // In a 960x640 window the scale is 2, so a 600x320 picture becomes 1200x640 and starts at x =
    // -120, losing 120 pixels on each side.
    const SDL_FRect target{
        (static_cast<float>(windowWide) - static_cast<float>(wide) * scale) / 2.0f,
        (static_cast<float>(windowHigh) - static_cast<float>(high) * scale) / 2.0f,
        static_cast<float>(wide) * scale, static_cast<float>(high) * scale};
    auto drawFrame = [&] {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopyF(renderer, picture, nullptr, &target);
    };
    RunResult result;
    timeFrames(
        settings,
        [&] {
            drawFrame();
            SDL_RenderPresent(renderer);
        },
        result);
    if (!settings.snapshotPath.empty()) {
        // Drawn afresh because the back buffer's contents are undefined after a present, and read
        // back before any further present.
        drawFrame();
        SDL_Surface* shot =
            SDL_CreateRGBSurfaceWithFormat(0, windowWide, windowHigh, 32, SDL_PIXELFORMAT_RGBA32);
        if (!shot ||
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                 shot->pitch) != 0 ||
            IMG_SavePNG(shot, settings.snapshotPath.c_str()) != 0) {
            result = RunResult::failure("cannot write the snapshot");
        }
        // A null surface is accepted here, so a failed creation needs no branch of its own.
        SDL_FreeSurface(shot);
    }
    SDL_DestroyTexture(picture);
    return result;
}

}  // namespace

std::string backgroundPicture(int chapter) {
    return "changjing_" + std::to_string(chapter) + ".jpg";
}

RunResult runScreenCopy(const RunSettings& settings) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return RunResult::failure(std::string("SDL_Init: ") + SDL_GetError());
    }
    bunnymark::requestSdlBackend(settings.backend);
    RunResult result = RunResult::failure(std::string("cannot open the window: ") + SDL_GetError());
    SDL_Window* window =
        SDL_CreateWindow("game frame: screen copy", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, SDL_WINDOW_SHOWN);
    if (window) {
        // Vsync is not among the flags, so the renderer does not ask to wait for the display.
        const Uint32 flags = settings.backend == Backend::Software ? SDL_RENDERER_SOFTWARE
                                                                   : SDL_RENDERER_ACCELERATED;
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
        result = bunnymark::checkSdlBackend(renderer, settings.backend);
        if (result.ok) {
            // Kept aside because copyFrames replaces the whole result; a failure keeps its own
            // message instead.
            const std::string name = result.info;
            result = copyFrames(renderer, settings);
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

}  // namespace gameframe
