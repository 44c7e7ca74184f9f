#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/core/Renderer.h"

namespace engine {

// Draws a picture turned or sheared (any parallelogram, as a rotated sprite is) into a 32-bit
// surface: a pixel whose centre lies in the shape takes the texel under that centre, blended as
// SoftwareBlender blends a scaled copy. SDL's software renderer draws such a quad as two
// triangles, dividing twice for every pixel of each one's bounding box, which costs more than
// the rest of a busy frame. The shape is half-open (its first two edges in, the other two out),
// so that shapes sharing an edge neither overlap nor leave a gap.
class SoftwareQuadRasterizer {
public:
    // A corner in target pixels (y down) and in texels of the picture.
    struct Corner {
        float x = 0.0f, y = 0.0f, u = 0.0f, v = 0.0f;
    };

    // Draws the shape of four corners (bottom left, bottom right, top left, top right, as the
    // renderer's quads come) inside the clip rectangle. False, having drawn nothing, when the
    // corners or their texels are not a parallelogram.
    bool draw(const std::uint8_t* rgba, int pictureWide, int pictureHigh,
              const Corner (&corners)[4], BlendMode blend, const Color4B& modulation,
              const SDL_Rect& clip, SDL_Surface& surface);

private:
    // The texels under one row's pixels.
    std::vector<std::uint32_t> row_;
};

}  // namespace engine
