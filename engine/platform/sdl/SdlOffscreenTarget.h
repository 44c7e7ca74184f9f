#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/platform/sdl/SdlRenderer.h"

namespace engine {

// A frame in memory drawn by SDL's software renderer through the same SdlRenderer as a window:
// screenshots with no display. Needs no SDL subsystem initialised.
class SdlOffscreenTarget {
public:
    // Null when the surface or renderer cannot be made (the reason is logged).
    static std::unique_ptr<SdlOffscreenTarget> create(int width, int height);
    ~SdlOffscreenTarget();
    SdlOffscreenTarget(const SdlOffscreenTarget&) = delete;
    SdlOffscreenTarget& operator=(const SdlOffscreenTarget&) = delete;

    SdlRenderer& getRenderer() { return *renderer_; }
    int getWidth() const { return width_; }
    Uint32 getPixelFormat() const { return surface_->format->format; }
    int getHeight() const { return height_; }

    // A pixel of the current frame, origin top left; transparent black outside the frame.
    Color4B readPixel(int x, int y);
    // The whole current frame, row by row from the top.
    std::vector<Color4B> readFrame();
    // Writes the current frame; false (with the reason logged) when it cannot.
    bool savePNG(const std::string& path);

private:
    SdlOffscreenTarget(SDL_Surface* surface, std::unique_ptr<SdlRenderer> renderer);
    // Sends what is batched into the surface.
    void finishDrawing();
    Color4B pixelAt(int x, int y) const;

    SDL_Surface* surface_;
    std::unique_ptr<SdlRenderer> renderer_;
    int width_;
    int height_;
};

}  // namespace engine
