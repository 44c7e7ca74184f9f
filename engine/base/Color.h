/*
 * Defines three small colour values that can be copied freely and, apart from the float one,
 * compared exactly. Each defaults to white, with full alpha where it has one. No conversion
 * between byte and float channels is provided here.
 */
#pragma once

#include <cstdint>

namespace engine {

// An opaque colour, one byte a channel.
struct Color3B {
    // Starting at 255 makes a default-constructed colour equal to white().
    std::uint8_t r = 255, g = 255, b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
        : r(red), g(green), b(blue) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
    static constexpr Color3B red() { return {255, 0, 0}; }
    static constexpr Color3B green() { return {0, 255, 0}; }
    static constexpr Color3B blue() { return {0, 0, 255}; }
    static constexpr Color3B yellow() { return {255, 255, 0}; }
};

// A colour with alpha, one byte a channel.
struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // Widens an opaque colour by adding an alpha; the colour channels are copied as they are, not
    // multiplied by it.
    constexpr Color4B(const Color3B& c, std::uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
    constexpr bool operator==(const Color4B& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
};

// A colour with alpha in 0 … 1 a channel, for interpolation (particles, tints).
struct Color4F {
    // Nothing clamps these, so arithmetic on a channel can leave the 0 … 1 range.
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color4F() = default;
    constexpr Color4F(float red, float green, float blue, float alpha)
        : r(red), g(green), b(blue), a(alpha) {}
};

}  // namespace engine
