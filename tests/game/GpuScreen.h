#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/platform/sdl/SdlRenderer.h"

namespace gametest {

// A hidden window drawn by a GPU renderer (on a machine without one, Mesa's llvmpipe under a
// virtual display), read back pixel by pixel: the path a player's frames take, which the
// off-screen software target does not.
class GpuScreen {
public:
    // Null, with the reason, where there is no display or no GPU renderer.
    static std::unique_ptr<GpuScreen> open(int width, int height, std::string& whyNot);
    ~GpuScreen();
    GpuScreen(const GpuScreen&) = delete;
    GpuScreen& operator=(const GpuScreen&) = delete;

    engine::SdlRenderer& getRenderer() { return *renderer_; }
    // Rows top to bottom.
    std::vector<engine::Color4B> readFrame();

private:
    GpuScreen(SDL_Window* window, std::unique_ptr<engine::SdlRenderer> renderer);

    SDL_Window* window_;
    std::unique_ptr<engine::SdlRenderer> renderer_;
};

}  // namespace gametest
