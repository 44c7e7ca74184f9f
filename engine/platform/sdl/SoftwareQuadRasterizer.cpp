#include "engine/platform/sdl/SoftwareQuadRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/sdl/SoftwareBlender.h"

namespace engine {
namespace {

// How far the fourth corner may stray from where a parallelogram puts it, in pixels or texels:
// corners come from float transforms.
constexpr float kSlack = 0.01f;

bool closeTo(float a, float b) {
    return std::fabs(a - b) <= kSlack * std::max(1.0f, std::fabs(b));
}

// The pixels of a row, [from, to) in their centres, where a + k × centre lies in [0, 1).
void narrowTo(double a, double k, double& from, double& to) {
    if (k == 0.0) {
        if (a < 0.0 || a >= 1.0) {
            to = from;
        }
        return;
    }
    const double zero = -a / k;
    const double one = (1.0 - a) / k;
    from = std::max(from, std::min(zero, one));
    to = std::min(to, std::max(zero, one));
}

// The texels, first to last, between the lowest and highest of four coordinates, inside a
// picture `size` texels across.
struct TexelRange {
    int first = 0, last = 0;
};

TexelRange texelsSpanned(float a, float b, float c, float d, int size) {
    const int first = std::clamp(static_cast<int>(std::floor(std::min({a, b, c, d}))), 0, size - 1);
    const int last =
        std::clamp(static_cast<int>(std::ceil(std::max({a, b, c, d}))) - 1, first, size - 1);
    return TexelRange{first, last};
}

}  // namespace

bool SoftwareQuadRasterizer::draw(const std::uint8_t* rgba, int pictureWide, int pictureHigh,
                                  const Corner (&corners)[4], BlendMode blend,
                                  const Color4B& modulation, const SDL_Rect& clip,
                                  SDL_Surface& surface) {
    const Corner& origin = corners[0];
    const Corner& across = corners[1];
    const Corner& up = corners[2];
    const Corner& far = corners[3];
    if (!closeTo(across.x + up.x - origin.x, far.x) ||
        !closeTo(across.y + up.y - origin.y, far.y) ||
        !closeTo(across.u + up.u - origin.u, far.u) ||
        !closeTo(across.v + up.v - origin.v, far.v)) {
        return false;
    }
    // A pixel centre p is origin + s × (across - origin) + t × (up - origin); it is inside for
    // s and t in [0, 1).
    const double ax = across.x - origin.x;
    const double ay = across.y - origin.y;
    const double bx = up.x - origin.x;
    const double by = up.y - origin.y;
    const double area = ax * by - ay * bx;
    if (std::fabs(area) < 1e-9) {
        return true;
    }
    const double su = (across.u - origin.u), sv = (across.v - origin.v);
    const double tu = (up.u - origin.u), tv = (up.v - origin.v);
    const float lowest = std::min({origin.y, across.y, up.y, far.y});
    const float highest = std::max({origin.y, across.y, up.y, far.y});
    const int top = std::max({clip.y, 0, static_cast<int>(std::floor(lowest))});
    const int bottom = std::min({clip.y + clip.h, surface.h, static_cast<int>(std::ceil(highest))});
    const int left = std::max(clip.x, 0);
    const int right = std::min(clip.x + clip.w, surface.w);
    // Texels stay inside the picture's part the corners span, whatever the rounding.
    const TexelRange columns = texelsSpanned(origin.u, across.u, up.u, far.u, pictureWide);
    const TexelRange rows = texelsSpanned(origin.v, across.v, up.v, far.v, pictureHigh);
    auto* pixels = static_cast<std::uint8_t*>(surface.pixels);
    for (int y = top; y < bottom; ++y) {
        const double dy = y + 0.5 - origin.y;
        // s and t along the row, as a + k × (centre x - origin x).
        const double sAt = -bx * dy / area;
        const double sStep = by / area;
        const double tAt = ax * dy / area;
        const double tStep = -ay / area;
        double from = left + 0.5 - origin.x;
        double to = right + 0.5 - origin.x;
        narrowTo(sAt, sStep, from, to);
        narrowTo(tAt, tStep, from, to);
        auto inside = [&](int x) {
            const double dx = x + 0.5 - origin.x;
            const double s = sAt + sStep * dx;
            const double t = tAt + tStep * dx;
            return s >= 0.0 && s < 1.0 && t >= 0.0 && t < 1.0;
        };
        // The ends found in closed form, then settled pixel by pixel on the half-open rule.
        int first = std::max(left, static_cast<int>(std::floor(from + origin.x - 0.5)));
        int last = std::min(right - 1, static_cast<int>(std::ceil(to + origin.x - 0.5)));
        while (first <= last && !inside(first)) {
            ++first;
        }
        while (last >= first && !inside(last)) {
            --last;
        }
        if (first > last) {
            continue;
        }
        row_.resize(static_cast<std::size_t>(last - first + 1));
        // Texel coordinates along the row, as uAt + uStep × (centre x - origin x).
        const double uAt = origin.u + sAt * su + tAt * tu;
        const double uStep = sStep * su + tStep * tu;
        const double vAt = origin.v + sAt * sv + tAt * tv;
        const double vStep = sStep * sv + tStep * tv;
        std::uint32_t* out = row_.data();
        for (int x = first; x <= last; ++x) {
            const double dx = x + 0.5 - origin.x;
            // Truncation floors what may be below zero only by rounding, which the clamp mends.
            const int column =
                std::clamp(static_cast<int>(uAt + uStep * dx), columns.first, columns.last);
            const int texelRow =
                std::clamp(static_cast<int>(vAt + vStep * dx), rows.first, rows.last);
            std::memcpy(out++,
                        rgba + (static_cast<std::size_t>(texelRow) * pictureWide + column) * 4, 4);
        }
        auto* target = reinterpret_cast<std::uint32_t*>(pixels + y * surface.pitch) + first;
        SoftwareBlender::blendRow(row_.data(), target, static_cast<int>(row_.size()), blend,
                                  modulation);
    }
    return true;
}

}  // namespace engine
