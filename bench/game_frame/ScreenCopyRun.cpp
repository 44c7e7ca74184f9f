/*
 * Times a single textured copy per frame in a raw SDL window. runScreenCopy passes the window's
 * renderer to copyFrames, which loads the picture, fixes its place once, times the frames and then
 * saves a snapshot if a path is set. A failed load or save returns a failure instead of timings.
 */
#include <SDL.h>
#include <SDL_image.h>

#include "bench/common/BenchWindows.h"
#include "bench/common/FrameTimer.h"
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
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    int wide = 0;
    int high = 0;
    SDL_QueryTexture(picture, nullptr, nullptr, &wide, &high);
    int windowWide = 0;
    int windowHigh = 0;
    SDL_GetRendererOutputSize(renderer, &windowWide, &windowHigh);
    // Centred at the design area's scale, as the game's background sprite stands.
    const float scale = static_cast<float>(windowHigh) / kDesignHeight;
    // In a 960 x 640 window the scale is 2, so a 568 x 320 picture becomes 1136 x 640 at x -88,
    // cropped equally left and right.
    const SDL_FRect target{
        (static_cast<float>(windowWide) - static_cast<float>(wide) * scale) / 2.0f,
        (static_cast<float>(windowHigh) - static_cast<float>(high) * scale) / 2.0f,
        static_cast<float>(wide) * scale, static_cast<float>(high) * scale};
    // Stops short of presenting, so that the snapshot can read the finished frame.
    auto drawFrame = [&] {
        benchdriver::drainEvents();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopyF(renderer, picture, nullptr, &target);
    };
    RunResult result = benchdriver::timeFrames(settings, [&](int) {
        drawFrame();
        SDL_RenderPresent(renderer);
    });
    // Drawn again because SDL leaves the back buffer undefined after a present; coming after
    // timeFrames, it adds nothing to the timings.
    if (!settings.snapshotPath.empty()) {
        drawFrame();
        if (!benchdriver::saveRendererPng(renderer, settings.snapshotPath)) {
            result =
                RunResult::failure(std::string("cannot write the snapshot: ") + SDL_GetError());
        }
    }
    SDL_DestroyTexture(picture);
    return result;
}

}  // namespace

// Takes the 0-based chapter: 4 gives "changjing_4.jpg".
std::string backgroundPicture(int chapter) {
    return "changjing_" + std::to_string(chapter) + ".jpg";
}

RunResult runScreenCopy(const RunSettings& settings) {
    return benchdriver::runInRawWindow(
        settings, "game frame: screen copy",
        [&](SDL_Renderer* renderer) { return copyFrames(renderer, settings); });
}

}  // namespace gameframe
