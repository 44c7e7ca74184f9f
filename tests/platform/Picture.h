#pragma once

#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Color.h"

namespace gravelurk::testing {

// A PNG read back from disk, for tests that look at what a run wrote.
class Picture {
public:
    explicit Picture(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            rgba_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() { SDL_FreeSurface(rgba_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool loaded() const { return rgba_ != nullptr; }
    int width() const { return rgba_->w; }
    int height() const { return rgba_->h; }
    engine::Color4B at(int x, int y) const {
        const auto* p = static_cast<const std::uint8_t*>(rgba_->pixels) + y * rgba_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // How many pixels of the rectangle [x0, x1) × [y0, y1) (top-left origin) are near the colour.
    int count(int x0, int y0, int x1, int y1, engine::Color3B color, int tolerance = 12) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const engine::Color4B p = at(x, y);
                n += std::abs(p.r - color.r) < tolerance && std::abs(p.g - color.g) < tolerance &&
                     std::abs(p.b - color.b) < tolerance;
            }
        }
        return n;
    }

private:
    SDL_Surface* rgba_ = nullptr;
};

}  // namespace gravelurk::testing
