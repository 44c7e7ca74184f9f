/*
 * Opens a window for a run, checks that SDL gave the renderer asked for, and only then lets draw
 * measure in it. Both ways in follow the same order: start SDL, set the hints, make the window and
 * renderer, check, draw, take everything down, quit. Failures come back as a RunResult whose info
 * holds the reason. The helpers below serve the draw callbacks while the window is open.
 */
#include "bench/common/BenchWindows.h"

#include <SDL_image.h>

#include "bench/common/SdlBackend.h"
#include "engine/core/Director.h"

namespace benchdriver {

RunResult runInRawWindow(const FrameRunSettings& settings, const std::string& title,
                         const std::function<RunResult(SDL_Renderer*)>& draw) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return RunResult::failure(std::string("SDL_Init: ") + SDL_GetError());
    }
    // The hints must be set before the renderer exists, as SDL reads them while making it.
    requestSdlBackend(settings.backend);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, SDL_WINDOW_SHOWN);
    // Built right after SDL_CreateWindow, before another SDL call can replace the error text. With
    // a window open it is overwritten by the check.
    RunResult result = RunResult::failure(std::string("cannot open the window: ") + SDL_GetError());
    if (window) {
        const Uint32 flags = settings.backend == Backend::Software ? SDL_RENDERER_SOFTWARE
                                                                   : SDL_RENDERER_ACCELERATED;
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
        // A null renderer may be passed here: the check turns it into an error result.
        result = checkSdlBackend(renderer, settings.backend);
        if (result.ok) {
            const std::string name = result.info;
            result = draw(renderer);
            if (result.ok) {
                // No separator is put between the two, so text that draw adds has to bring its
                // own. On failure the name is left out and info stays the bare reason.
                result.info = name + result.info;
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

RunResult runInEngineWindow(const FrameRunSettings& settings, const std::string& title,
                            const std::function<RunResult(engine::SdlWindow&)>& draw) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return RunResult::failure(std::string("SDL_Init: ") + SDL_GetError());
    }
    requestSdlBackend(settings.backend);
    engine::SdlWindowOptions options;
    options.width = settings.width;
    options.height = settings.height;
    options.resizable = false;
    options.highDpi = false;
    options.softwareRenderer = settings.backend == Backend::Software;
    options.vsync = false;
    options.title = title;
    RunResult result = RunResult::failure("cannot open the window");
    // The window variable lives only as long as this if, so it is gone before SDL_Quit runs.
    if (auto window = engine::SdlWindow::create(options)) {
        result = checkSdlBackend(window->getRenderer().getSdlRenderer(), settings.backend);
        if (result.ok) {
            const std::string name = result.info;
            result = draw(*window);
            if (result.ok) {
                result.info = name + result.info;
            }
        }
    }
    SDL_Quit();
    return result;
}

void drainEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
}

bool saveRendererPng(SDL_Renderer* renderer, const std::string& path) {
    int width = 0;
    int height = 0;
    // The size is asked of the renderer in pixels, so that the surface matches what is read back.
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
        return false;
    }
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // The chain stops at the first failure, and SDL_FreeSurface accepts the null surface of a
    // failed creation.
    const bool saved = shot &&
                       SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                            shot->pitch) == 0 &&
                       IMG_SavePNG(shot, path.c_str()) == 0;
    SDL_FreeSurface(shot);
    return saved;
}

bool saveNextEngineFrame(engine::SdlWindow& window, float step, const std::string& path) {
    engine::SdlRenderer& renderer = window.getRenderer();
    // Presenting may leave the back buffer undefined, so it is off while the frame is drawn and
    // read. It is turned on again whether or not the save worked.
    renderer.setPresentsFrames(false);
    engine::Director::getInstance().mainLoop(step);
    const bool saved = window.saveScreenshot(path);
    renderer.setPresentsFrames(true);
    return saved;
}

}  // namespace benchdriver
