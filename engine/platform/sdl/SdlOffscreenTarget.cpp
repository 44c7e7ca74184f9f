/*
 * Builds a pixel surface with a software SDL renderer over it and reads the finished picture back
 * as colours or a PNG. Drawing goes through the wrapped SdlRenderer, and the reading methods call
 * finishDrawing first, since queued draws are not yet in the surface's memory. The target owns the
 * surface, and SdlRenderer owns the SDL renderer.
 */
#include "engine/platform/sdl/SdlOffscreenTarget.h"

#include <SDL_image.h>

#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<SdlOffscreenTarget> SdlOffscreenTarget::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        logError("SdlOffscreenTarget: the size must be positive");
        return nullptr;
    }
    // SDL's blitters have fast paths into ARGB8888 that RGBA32 lacks: a scaled blend costs about
    // a third as much a pixel.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        logError(std::string("SdlOffscreenTarget: no surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        logError(std::string("SdlOffscreenTarget: no software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // From here the SdlRenderer owns the SDL renderer, while the surface stays with the target.
    // There is no window to ask, so the format and the surface are handed over by hand.
    auto sdlRenderer = std::make_unique<SdlRenderer>(renderer);
    sdlRenderer->setPresentsFrames(false);
    sdlRenderer->setOpaqueFormat(surface->format->format);
    sdlRenderer->setSoftwareSurface(surface);
    return std::unique_ptr<SdlOffscreenTarget>(
        new SdlOffscreenTarget(surface, std::move(sdlRenderer)));
}

SdlOffscreenTarget::SdlOffscreenTarget(SDL_Surface* surface, std::unique_ptr<SdlRenderer> renderer)
    : surface_(surface), renderer_(std::move(renderer)), width_(surface->w), height_(surface->h) {}

SdlOffscreenTarget::~SdlOffscreenTarget() {
    // The renderer draws into the surface, so it goes first.
    renderer_.reset();
    SDL_FreeSurface(surface_);
}

// Two queues are emptied in order: SdlRenderer's batch goes to SDL, then SDL's own commands run
// into the surface.
void SdlOffscreenTarget::finishDrawing() {
    renderer_->flush();
    SDL_RenderFlush(renderer_->getSdlRenderer());
}

Color4B SdlOffscreenTarget::pixelAt(int x, int y) const {
    // The pitch is in bytes and may exceed width × 4, so rows are stepped in bytes. Coordinates
    // are not checked here; callers keep them in range.
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    Color4B color;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], surface_->format, &color.r, &color.g,
                &color.b, &color.a);
    return color;
}

Color4B SdlOffscreenTarget::readPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Color4B(0, 0, 0, 0);
    }
    finishDrawing();
    return pixelAt(x, y);
}

std::vector<Color4B> SdlOffscreenTarget::readFrame() {
    finishDrawing();
    std::vector<Color4B> frame;
    frame.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            frame.push_back(pixelAt(x, y));
        }
    }
    return frame;
}

bool SdlOffscreenTarget::savePNG(const std::string& path) {
    finishDrawing();
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        logError("SdlOffscreenTarget: cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
