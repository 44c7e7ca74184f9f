#include "engine/core/QuadCrop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Texture2D.h"

namespace engine {
namespace {

constexpr float kSlack = 1e-4f;

bool near(float a, float b) {
    return std::fabs(a - b) <= kSlack * std::max(1.0f, std::max(std::fabs(a), std::fabs(b)));
}

// The part [from, to] of the side's parameter 0 … 1 over which a coordinate running from start
// to end stays inside [low, high]; false when the coordinate does not move along the side.
bool parameterRange(float start, float end, float low, float high, float& from, float& to) {
    const float span = end - start;
    if (span == 0.0f) {
        return false;
    }
    const float a = (low - start) / span;
    const float b = (high - start) / span;
    from = std::max(0.0f, std::min(a, b));
    to = std::min(1.0f, std::max(a, b));
    return true;
}

Vertex pointAt(const Vertex* quad, float s, float t) {
    const Vertex& origin = quad[0];
    const Vertex& alongS = quad[1];
    const Vertex& alongT = quad[2];
    Vertex out = origin;
    out.x = origin.x + s * (alongS.x - origin.x) + t * (alongT.x - origin.x);
    out.y = origin.y + s * (alongS.y - origin.y) + t * (alongT.y - origin.y);
    out.u = origin.u + s * (alongS.u - origin.u) + t * (alongT.u - origin.u);
    out.v = origin.v + s * (alongS.v - origin.v) + t * (alongT.v - origin.v);
    return out;
}

}  // namespace

bool isInvisible(const Vertex* corners, std::size_t count) {
    return std::all_of(corners, corners + count, [](const Vertex& v) { return v.color.a == 0; });
}

QuadCrop cropToVisibleBox(const Texture2D& texture, const Vertex* quad, Vertex* out) {
    const Texture2D::TexelBox& box = texture.getVisibleBox();
    if (box.isEmpty()) {
        return QuadCrop::Empty;
    }
    const int wide = texture.getPixelsWide();
    const int high = texture.getPixelsHigh();
    if (box.left <= 1 && box.top <= 1 && box.right >= wide - 1 && box.bottom >= high - 1) {
        return QuadCrop::Whole;
    }
    const Vertex& bl = quad[0];
    const Vertex& br = quad[1];
    const Vertex& tl = quad[2];
    const Vertex& tr = quad[3];
    const Color4B& color = bl.color;
    if (!(br.color == color && tl.color == color && tr.color == color)) {
        return QuadCrop::Whole;
    }
    // Only upright quads: a rasteriser interpolates texture coordinates from the corners, and
    // along a slanted edge cut corners make it pick the neighbouring texel at a few pixels.
    const bool upright = bl.y == br.y && tl.y == tr.y && bl.x == tl.x && br.x == tr.x;
    if (!upright || !near(tr.u, br.u + tl.u - bl.u) || !near(tr.v, br.v + tl.v - bl.v)) {
        return QuadCrop::Whole;
    }
    const float low_u = static_cast<float>(std::max(0, box.left - 1)) / static_cast<float>(wide);
    const float high_u =
        static_cast<float>(std::min(wide, box.right + 1)) / static_cast<float>(wide);
    const float low_v = static_cast<float>(std::max(0, box.top - 1)) / static_cast<float>(high);
    const float high_v =
        static_cast<float>(std::min(high, box.bottom + 1)) / static_cast<float>(high);
    // s runs from the bottom-left corner to the bottom-right one, t to the top-left one; each
    // texture axis must follow one of them alone.
    float s0 = 0.0f, s1 = 1.0f, t0 = 0.0f, t1 = 1.0f;
    bool mapped = false;
    if (bl.v == br.v && bl.u == tl.u) {
        mapped = parameterRange(bl.u, br.u, low_u, high_u, s0, s1) &&
                 parameterRange(bl.v, tl.v, low_v, high_v, t0, t1);
    } else if (bl.u == br.u && bl.v == tl.v) {
        mapped = parameterRange(bl.v, br.v, low_v, high_v, s0, s1) &&
                 parameterRange(bl.u, tl.u, low_u, high_u, t0, t1);
    }
    if (!mapped) {
        return QuadCrop::Whole;
    }
    if (s0 >= s1 || t0 >= t1) {
        return QuadCrop::Empty;
    }
    if (s0 == 0.0f && s1 == 1.0f && t0 == 0.0f && t1 == 1.0f) {
        return QuadCrop::Whole;
    }
    out[0] = pointAt(quad, s0, t0);
    out[1] = pointAt(quad, s1, t0);
    out[2] = pointAt(quad, s0, t1);
    out[3] = pointAt(quad, s1, t1);
    return QuadCrop::Cropped;
}

}  // namespace engine
