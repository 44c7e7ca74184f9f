/*
 * Opens a hidden SDL window with a hardware renderer and reads the drawn picture back as colours.
 * open acquires the video subsystem, the window and the renderer in that order, and each refusal
 * gives back what was acquired before it. A returned object holds all three until its destructor
 * runs. Callers draw through the engine renderer and then call readFrame.
 */
#include "GpuScreen.h"

#include <cstdlib>

namespace gametest {

std::unique_ptr<GpuScreen> GpuScreen::open(int width, int height, std::string& whyNot) {
    if (!std::getenv("DISPLAY")) {
        whyNot = "no display";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        whyNot = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow("gpu screen", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    if (!window) {
        whyNot = std::string("no window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info;
    // The null test must come first: info is filled in only by the second call, and its flags are
    // read last.
    if (!sdlRenderer || SDL_GetRendererInfo(sdlRenderer, &info) != 0 ||
        (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        whyNot = "no GPU renderer";
        if (sdlRenderer) {
            SDL_DestroyRenderer(sdlRenderer);
        }
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    auto renderer = std::make_unique<engine::SdlRenderer>(sdlRenderer);
    // SDL leaves the back buffer undefined after a present, and readFrame reads that buffer.
    renderer->setPresentsFrames(false);
    return std::unique_ptr<GpuScreen>(new GpuScreen(window, std::move(renderer)));
}

GpuScreen::GpuScreen(SDL_Window* window, std::unique_ptr<engine::SdlRenderer> renderer)
    : window_(window), renderer_(std::move(renderer)) {}

GpuScreen::~GpuScreen() {
    // The renderer draws into the window, so it goes first.
    renderer_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::vector<engine::Color4B> GpuScreen::readFrame() {
    renderer_->flush();
    int width = 0;
    int height = 0;
    SDL_Renderer* sdlRenderer = renderer_->getSdlRenderer();
    SDL_GetRendererOutputSize(sdlRenderer, &width, &height);
    std::vector<Uint32> argb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::vector<engine::Color4B> frame;
    if (SDL_RenderReadPixels(sdlRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(),
                             width * 4) != 0) {
        return frame;
    }
    frame.reserve(argb.size());
    for (Uint32 pixel : argb) {
        // The casts keep the low eight bits of each shift: 0xFF20C040 becomes red 32, green 192,
        // blue 64, alpha 255.
        frame.emplace_back(static_cast<std::uint8_t>(pixel >> 16),
                           static_cast<std::uint8_t>(pixel >> 8), static_cast<std::uint8_t>(pixel),
                           static_cast<std::uint8_t>(pixel >> 24));
    }
    return frame;
}

}  // namespace gametest
