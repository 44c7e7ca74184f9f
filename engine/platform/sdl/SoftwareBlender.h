#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/core/Renderer.h"

namespace engine {

// Blends upright copies of pictures into a 32-bit surface exactly as SDL's software renderer
// does, to the bit, but eight pixels at a time and passing over texels that are fully transparent,
// which SDL blends one by one. SDL takes one of three integer formulas depending on the copy
// (scaled, reaching past the surface, modulated) and each is mirrored here. A scaled copy that a
// clip cuts inside the surface goes through SDL's floating-point clipping instead; that one is
// left to SDL.
class SoftwareBlender {
public:
    // Whether it draws into surfaces of this format.
    static bool supports(const SDL_Surface& surface);

    // Draws the source texels of a picture (RGBA bytes, rows top first, `pictureWide` texels a
    // row) to the target rectangle, given in pixels as for SDL_RenderCopyF, inside the clip
    // rectangle. False, having drawn nothing, when SDL would take a path not mirrored.
    bool copy(const std::uint8_t* rgba, int pictureWide, const SDL_Rect& source,
              const SDL_FRect& target, BlendMode blend, const Color4B& modulation,
              const SDL_Rect& clip, SDL_Surface& surface);

    // Blends a row of texels (RGBA as pictures keep them, one a target pixel) onto target pixels
    // with SDL's general formula, modulated, as a copy scaled inside the surface is blended.
    static void blendRow(const std::uint32_t* texels, std::uint32_t* target, int count,
                         BlendMode blend, const Color4B& modulation);

private:
    // One source row, a texel a target pixel.
    std::vector<std::uint32_t> row_;
};

}  // namespace engine
