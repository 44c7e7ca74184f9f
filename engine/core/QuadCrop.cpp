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

// How an upright quad of one colour samples its texture: the texture axes each follow one of its
// sides. False for any other quad.
bool followsTextureAxes(const Vertex* quad) {
    const Vertex& bl = quad[0];
    const Vertex& br = quad[1];
    const Vertex& tl = quad[2];
    const Vertex& tr = quad[3];
    const Color4B& color = bl.color;
    if (!(br.color == color && tl.color == color && tr.color == color)) {
        return false;
    }
    // Only upright quads: a rasteriser interpolates texture coordinates from the corners, and
    // along a slanted edge cut corners make it pick the neighbouring texel at a few pixels.
    const bool upright = bl.y == br.y && tl.y == tr.y && bl.x == tl.x && br.x == tr.x;
    return upright && near(tr.u, br.u + tl.u - bl.u) && near(tr.v, br.v + tl.v - bl.v) &&
           ((bl.v == br.v && bl.u == tl.u) || (bl.u == br.u && bl.v == tl.v));
}

// The part of the quad, as parameters s (bottom-left to bottom-right) and t (bottom-left to
// top-left), that samples the texels of box.
bool sampledPart(const Texture2D& texture, const Vertex* quad, const TexelBox& box, float& s0,
                 float& s1, float& t0, float& t1) {
    const auto wide = static_cast<float>(texture.getPixelsWide());
    const auto high = static_cast<float>(texture.getPixelsHigh());
    const float lowU = static_cast<float>(box.left) / wide;
    const float highU = static_cast<float>(box.right) / wide;
    const float lowV = static_cast<float>(box.top) / high;
    const float highV = static_cast<float>(box.bottom) / high;
    const Vertex& bl = quad[0];
    const Vertex& br = quad[1];
    const Vertex& tl = quad[2];
    if (bl.v == br.v && bl.u == tl.u) {
        return parameterRange(bl.u, br.u, lowU, highU, s0, s1) &&
               parameterRange(bl.v, tl.v, lowV, highV, t0, t1);
    }
    return parameterRange(bl.v, br.v, lowV, highV, s0, s1) &&
           parameterRange(bl.u, tl.u, lowU, highU, t0, t1);
}

void writePart(const Vertex* quad, float s0, float s1, float t0, float t1, Vertex* out) {
    out[0] = pointAt(quad, s0, t0);
    out[1] = pointAt(quad, s1, t0);
    out[2] = pointAt(quad, s0, t1);
    out[3] = pointAt(quad, s1, t1);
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
    if (!followsTextureAxes(quad)) {
        return QuadCrop::Whole;
    }
    const TexelBox widened{std::max(0, box.left - 1), std::max(0, box.top - 1),
                           std::min(wide, box.right + 1), std::min(high, box.bottom + 1)};
    float s0 = 0.0f, s1 = 1.0f, t0 = 0.0f, t1 = 1.0f;
    if (!sampledPart(texture, quad, widened, s0, s1, t0, t1)) {
        return QuadCrop::Whole;
    }
    if (s0 >= s1 || t0 >= t1) {
        return QuadCrop::Empty;
    }
    if (s0 == 0.0f && s1 == 1.0f && t0 == 0.0f && t1 == 1.0f) {
        return QuadCrop::Whole;
    }
    writePart(quad, s0, s1, t0, t1, out);
    return QuadCrop::Cropped;
}

bool cutToVisibleSpans(const Texture2D& texture, const Vertex* quad, std::vector<Vertex>& out) {
    out.clear();
    const std::vector<TexelBox>& spans = texture.getVisibleSpans();
    if (spans.empty() || !followsTextureAxes(quad)) {
        return false;
    }
    for (const TexelBox& span : spans) {
        float s0 = 0.0f, s1 = 1.0f, t0 = 0.0f, t1 = 1.0f;
        if (sampledPart(texture, quad, span, s0, s1, t0, t1) && s0 < s1 && t0 < t1) {
            out.resize(out.size() + 4);
            writePart(quad, s0, s1, t0, t1, out.data() + out.size() - 4);
        }
    }
    return true;
}

}  // namespace engine
