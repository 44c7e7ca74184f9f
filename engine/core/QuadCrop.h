#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Renderer.h"

namespace engine {

class Texture2D;

// What cutting a quad to its texture's visible box came to.
enum class QuadCrop {
    Whole,    // the quad is drawn as it is
    Cropped,  // the cut corners were written out
    Empty,    // the quad shows only transparent texels
};

// Cuts a quad (bottom-left, bottom-right, top-left, top-right) to the part of it that samples the
// texture's visible box, with one texel of margin so that a filtering sampler sees the same
// neighbours. Only upright quads of one colour whose texture axes run along their sides (as they
// are, or turned a quarter as packed frames are) are cut; anything else is Whole.
QuadCrop cropToVisibleBox(const Texture2D& texture, const Vertex* quad, Vertex* out);

// Cuts a quad into one quad (four corners in out) for each of its texture's visible spans that it
// shows, a frame of a sheet included; none when it shows only transparent texels. False, with out
// empty, when the texture has no spans or the quad is not one that cropToVisibleBox would cut.
bool cutToVisibleSpans(const Texture2D& texture, const Vertex* quad, std::vector<Vertex>& out);

// Whether every corner is fully transparent: such a shape changes no pixel in either blend mode.
bool isInvisible(const Vertex* corners, std::size_t count);

}  // namespace engine
