#include "engine/platform/sdl/SoftwareBlender.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

enum class Formula {
    // SDL's general blend: modulation, then straight alpha, each product divided by 255.
    Modulated,
    // SDL's unscaled blend without modulation: two channels at once, shifted by 8.
    Packed,
    Additive,
    // No blend: the texels themselves, copied row by row rather than blended.
    Opaque,
};

// Eight pixels, one a lane, channels as the surface holds them: alpha 24, red 16, green 8, blue 0.
// Lanes never cross this file, and every function that takes or gives them is inlined: the row
// blend is built for two instruction sets, which pass lanes differently, so no call between
// them may carry one.
#pragma GCC diagnostic ignored "-Wpsabi"
using Lanes = std::uint32_t __attribute__((vector_size(32)));
constexpr int kLanes = 8;

[[gnu::always_inline]] inline Lanes splat(std::uint32_t value) {
    return Lanes{} + value;
}

// value / 255 for every value up to 255 × 255, as SDL's integer division gives it; `Paired`
// divides the two 16-bit halves of every lane at once.
[[gnu::always_inline]] inline Lanes divide255(Lanes value) {
    return (value + 1 + (value >> 8)) >> 8;
}
[[gnu::always_inline]] inline Lanes divide255Paired(Lanes value) {
    return ((value + 0x00010001u + ((value >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// Where the mask lane is all ones, `yes`; elsewhere `no`.
[[gnu::always_inline]] inline Lanes select(Lanes mask, Lanes yes, Lanes no) {
    return (mask & yes) | (~mask & no);
}

// Texels as pictures keep them (red in the low byte) in the surface's order.
template <typename Texels>
[[gnu::always_inline]] inline Texels toSurfaceOrder(Texels texels) {
    return (texels & 0xff00ff00u) | ((texels >> 16) & 0xffu) | ((texels & 0xffu) << 16);
}

// A copy's colour and alpha modulation, a copy a lane, and whether each is set.
struct Modulation {
    Lanes red, green, blue, alpha;
    bool colour, translucent;

    [[gnu::always_inline]] Lanes alphaOf(Lanes source) const {
        const Lanes alpha = source >> 24;
        return translucent ? divide255(alpha * this->alpha) : alpha;
    }
    // Red and blue in the halves of a lane, green in the low half of another.
    [[gnu::always_inline]] void colourOf(Lanes source, Lanes& redBlue, Lanes& greenOnly) const {
        if (!colour) {
            redBlue = source & 0x00ff00ffu;
            greenOnly = (source >> 8) & 0xffu;
            return;
        }
        redBlue =
            (divide255(((source >> 16) & 0xffu) * red) << 16) | divide255((source & 0xffu) * blue);
        greenOnly = divide255(((source >> 8) & 0xffu) * green);
    }
};

[[gnu::always_inline]] inline Modulation modulationOf(const Color4B& modulation) {
    return Modulation{splat(modulation.r),
                      splat(modulation.g),
                      splat(modulation.b),
                      splat(modulation.a),
                      modulation.r != 255 || modulation.g != 255 || modulation.b != 255,
                      modulation.a != 255};
}

// SDL's general blend: colour and alpha modulation when set, the source premultiplied by its
// alpha, then the target scaled by what the source leaves; alpha likewise.
struct ModulatedBlend {
    const Modulation& by;
    // Unmodulated, an opaque texel comes out as itself.
    bool copiesOpaque() const { return !by.colour && !by.translucent; }
    [[gnu::always_inline]] Lanes operator()(Lanes source, Lanes target) const {
        const Lanes alpha = by.alphaOf(source);
        Lanes redBlue;
        Lanes green;
        by.colourOf(source, redBlue, green);
        const Lanes left = 255 - alpha;
        // Green and alpha share the second product: the source's alpha comes out as itself.
        const Lanes sourceGreenAlpha = green | 0x00ff0000u;
        const Lanes targetGreenAlpha = (target >> 8) & 0x00ff00ffu;
        const Lanes outRedBlue =
            divide255Paired(redBlue * alpha) + divide255Paired((target & 0x00ff00ffu) * left);
        const Lanes outGreenAlpha =
            divide255Paired(sourceGreenAlpha * alpha) + divide255Paired(targetGreenAlpha * left);
        return outRedBlue | (outGreenAlpha << 8);
    }
};

// SDL's additive blend: the premultiplied source added to the target, each channel held at 255;
// alpha stays.
struct AdditiveBlend {
    const Modulation& by;
    bool copiesOpaque() const { return false; }
    [[gnu::always_inline]] Lanes operator()(Lanes source, Lanes target) const {
        const Lanes alpha = by.alphaOf(source);
        Lanes redBlue;
        Lanes green;
        by.colourOf(source, redBlue, green);
        const Lanes sumRedBlue = divide255Paired(redBlue * alpha) + (target & 0x00ff00ffu);
        const Lanes sumGreen = divide255(green * alpha) + ((target >> 8) & 0xffu);
        const Lanes full = ((sumRedBlue >> 8) & 0x00010001u) * 0xffu;
        const Lanes outRedBlue = (sumRedBlue | full) & 0x00ff00ffu;
        const Lanes outGreen = select(sumGreen > 255, splat(255), sumGreen);
        return outRedBlue | (outGreen << 8) | (target & 0xff000000u);
    }
};

// SDL's unscaled blend without modulation: red and blue in one word, green in another, each moved
// toward the source by (source - target) × alpha / 256, and alpha raised by what the source leaves
// of it, also over 256; transparent texels leave the target alone and opaque ones are copied.
struct PackedBlend {
    bool copiesOpaque() const { return true; }
    [[gnu::always_inline]] Lanes operator()(Lanes source, Lanes target) const {
        const Lanes alpha = source >> 24;
        const Lanes redBlueOf = target & 0xff00ffu;
        const Lanes redBlue =
            (redBlueOf + (((source & 0xff00ffu) - redBlueOf) * alpha >> 8)) & 0xff00ffu;
        const Lanes greenOf = target & 0xff00u;
        const Lanes green = (greenOf + (((source & 0xff00u) - greenOf) * alpha >> 8)) & 0xff00u;
        const Lanes outAlpha = alpha + (((target >> 24) * (255 - alpha)) >> 8);
        const Lanes blended = select(alpha == 0, target, redBlue | green | (outAlpha << 24));
        return select(alpha == 255, source, blended);
    }
};

// Blends a row of texels onto the target, a lane each; groups of transparent texels leave the
// target as it is, which every formula does for them too, and groups of opaque ones are copied
// where the formula gives them unchanged.
template <typename Blend>
[[gnu::always_inline]] inline void blendRow(const std::uint32_t* texels, std::uint32_t* target,
                                            int count, const Blend& blend) {
    const bool copiesOpaque = blend.copiesOpaque();
    int at = 0;
    for (; at + kLanes <= count; at += kLanes) {
        std::uint32_t shown = 0;
        std::uint32_t covers = 0xff000000u;
        for (int lane = 0; lane < kLanes; ++lane) {
            shown |= texels[at + lane];
            covers &= texels[at + lane];
        }
        if (shown >> 24 == 0) {
            continue;
        }
        Lanes from;
        std::memcpy(&from, texels + at, sizeof from);
        if (covers == 0xff000000u && copiesOpaque) {
            const Lanes out = toSurfaceOrder(from);
            std::memcpy(target + at, &out, sizeof out);
            continue;
        }
        Lanes onto;
        std::memcpy(&onto, target + at, sizeof onto);
        const Lanes out = blend(toSurfaceOrder(from), onto);
        std::memcpy(target + at, &out, sizeof out);
    }
    if (at < count) {
        Lanes from = splat(0);
        Lanes onto = splat(0);
        const std::size_t rest = static_cast<std::size_t>(count - at) * sizeof(std::uint32_t);
        std::memcpy(&from, texels + at, rest);
        std::memcpy(&onto, target + at, rest);
        const Lanes out = blend(toSurfaceOrder(from), onto);
        std::memcpy(target + at, &out, rest);
    }
}

// Where the processor has them, products of whole lanes in one instruction. The choice is made
// by a resolver that runs while the program is loaded, before ThreadSanitizer's runtime is up,
// which its instrumented code cannot survive.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define GRAVELURK_WIDER_LANES __attribute__((target_clones("avx2", "default")))
#else
#define GRAVELURK_WIDER_LANES
#endif

GRAVELURK_WIDER_LANES void blendRowBy(Formula formula, const Modulation& by,
                                      const std::uint32_t* texels, std::uint32_t* target,
                                      int count) {
    if (formula == Formula::Packed) {
        blendRow(texels, target, count, PackedBlend{});
    } else if (formula == Formula::Additive) {
        blendRow(texels, target, count, AdditiveBlend{by});
    } else {
        blendRow(texels, target, count, ModulatedBlend{by});
    }
}

// The texels of one source row that land on target pixels, one a pixel, the first at the 16.16
// position `first` and each next a step on; each passes through `convert` on its way.
template <typename Convert>
void gatherRow(const std::uint8_t* texels, std::uint32_t first, std::uint32_t step,
               std::uint32_t* out, int count, Convert convert) {
    auto texelAt = [&](int at) {
        std::uint32_t texel;
        std::memcpy(&texel, texels + ((first + static_cast<std::uint32_t>(at) * step) >> 16) * 4,
                    4);
        return convert(texel);
    };
    int at = 0;
    if (step == 0x8000u) {
        // Twice as large, the game's usual scale: from a texel's first pixel on, every texel
        // twice, read in a run that the compiler turns into whole vectors.
        if ((first & 0xffffu) == 0xc000u && count > 0) {
            out[0] = texelAt(0);
            at = 1;
        }
        const std::uint8_t* run =
            texels + ((first + static_cast<std::uint32_t>(at) * step) >> 16) * 4;
        const int pairs = (count - at) / 2;
        std::uint32_t* pair = out + at;
        for (int p = 0; p < pairs; ++p) {
            std::uint32_t texel;
            std::memcpy(&texel, run + static_cast<std::size_t>(p) * 4, 4);
            texel = convert(texel);
            pair[2 * p] = texel;
            pair[2 * p + 1] = texel;
        }
        at += 2 * pairs;
    }
    for (; at < count; ++at) {
        out[at] = texelAt(at);
    }
}

SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w);
    const int bottom = std::min(a.y + a.h, b.y + b.h);
    return SDL_Rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Blends the drawn part of a copy scaled from `source` to `scaledTo`, row by row; `row` holds
// one gathered source row.
void blendRows(const std::uint8_t* rgba, int pictureWide, const SDL_Rect& source,
               const SDL_Rect& scaledTo, const SDL_Rect& drawn, Formula formula,
               const Color4B& modulation, SDL_Surface& surface, std::vector<std::uint32_t>& row) {
    // SDL steps through the source in 16.16 fixed point from the middle of the first step.
    const auto stepX = static_cast<std::uint32_t>((source.w << 16) / scaledTo.w);
    const auto stepY = static_cast<std::uint32_t>((source.h << 16) / scaledTo.h);
    const Modulation by = modulationOf(modulation);
    row.resize(static_cast<std::size_t>(drawn.w));
    const std::uint32_t firstColumn =
        stepX / 2 + static_cast<std::uint32_t>(drawn.x - scaledTo.x) * stepX;
    int gatheredRow = -1;
    auto* pixels = static_cast<std::uint8_t*>(surface.pixels);
    const std::uint32_t* rowAbove = nullptr;
    for (int y = drawn.y; y < drawn.y + drawn.h; ++y) {
        const auto stepsDown = static_cast<std::uint32_t>(y - scaledTo.y);
        const int sourceRow = source.y + static_cast<int>((stepY / 2 + stepsDown * stepY) >> 16);
        auto* target = reinterpret_cast<std::uint32_t*>(pixels + y * surface.pitch) + drawn.x;
        if (formula == Formula::Opaque) {
            if (sourceRow == gatheredRow) {
                // The texels of the row above, unblended: its pixels as they are.
                std::memcpy(target, rowAbove, row.size() * sizeof(std::uint32_t));
            } else {
                // Straight onto the target, in the surface's order.
                gatherRow(rgba + (static_cast<std::size_t>(sourceRow) * pictureWide + source.x) * 4,
                          firstColumn, stepX, target, drawn.w,
                          [](std::uint32_t texel) { return toSurfaceOrder(texel); });
                gatheredRow = sourceRow;
            }
        } else {
            if (sourceRow != gatheredRow) {
                const std::uint8_t* texels =
                    rgba + (static_cast<std::size_t>(sourceRow) * pictureWide + source.x) * 4;
                gatherRow(texels, firstColumn, stepX, row.data(), drawn.w,
                          [](std::uint32_t texel) { return texel; });
                gatheredRow = sourceRow;
            }
            blendRowBy(formula, by, row.data(), target, drawn.w);
        }
        rowAbove = target;
    }
}

}  // namespace

bool SoftwareBlender::supports(const SDL_Surface& surface) {
    return surface.format->format == SDL_PIXELFORMAT_RGB888 ||
           surface.format->format == SDL_PIXELFORMAT_ARGB8888;
}

bool SoftwareBlender::copy(const std::uint8_t* rgba, int pictureWide, const SDL_Rect& source,
                           const SDL_FRect& target, BlendMode blend, const Color4B& modulation,
                           const SDL_Rect& clip, SDL_Surface& surface) {
    return draw(rgba, pictureWide, source, target, blend, false, modulation, clip, surface);
}

bool SoftwareBlender::copyOpaque(const std::uint8_t* rgba, int pictureWide, const SDL_Rect& source,
                                 const SDL_FRect& target, const SDL_Rect& clip,
                                 SDL_Surface& surface) {
    return draw(rgba, pictureWide, source, target, BlendMode::Normal, true,
                Color4B(255, 255, 255, 255), clip, surface);
}

bool SoftwareBlender::draw(const std::uint8_t* rgba, int pictureWide, const SDL_Rect& source,
                           const SDL_FRect& target, BlendMode blend, bool opaque,
                           const Color4B& modulation, const SDL_Rect& clip, SDL_Surface& surface) {
    if (!supports(surface) || source.w <= 0 || source.h <= 0) {
        return false;
    }
    // SDL's software renderer keeps the whole-pixel part of a float rectangle.
    const SDL_Rect scaledTo{static_cast<int>(target.x), static_cast<int>(target.y),
                            static_cast<int>(target.w), static_cast<int>(target.h)};
    if (scaledTo.w <= 0 || scaledTo.h <= 0) {
        return true;
    }
    const bool modulated =
        modulation.r != 255 || modulation.g != 255 || modulation.b != 255 || modulation.a != 255;
    const bool scaled = scaledTo.w != source.w || scaledTo.h != source.h;
    const SDL_Rect whole{0, 0, surface.w, surface.h};
    const SDL_Rect clipped = intersection(clip, whole);
    // A scaled copy inside the surface is blended as it is scaled; one that reaches past the
    // surface is first scaled whole on its own and then blended unscaled, as every unscaled copy.
    const bool blendsUnscaled = !scaled || !contains(whole, scaledTo);
    if (!blendsUnscaled && !contains(clipped, scaledTo)) {
        return false;
    }
    Formula formula = Formula::Modulated;
    if (opaque) {
        formula = Formula::Opaque;
    } else if (blend == BlendMode::Additive) {
        formula = Formula::Additive;
    } else if (blendsUnscaled && !modulated) {
        formula = Formula::Packed;
    }
    const SDL_Rect drawn = intersection(scaledTo, clipped);
    if (drawn.w > 0 && drawn.h > 0) {
        blendRows(rgba, pictureWide, source, scaledTo, drawn, formula, modulation, surface, row_);
    }
    return true;
}

void SoftwareBlender::blendRow(const std::uint32_t* texels, std::uint32_t* target, int count,
                               BlendMode blend, const Color4B& modulation) {
    blendRowBy(blend == BlendMode::Additive ? Formula::Additive : Formula::Modulated,
               modulationOf(modulation), texels, target, count);
}

}  // namespace engine
