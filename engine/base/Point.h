#pragma once

#include <cmath>

namespace engine {

// A position or vector in points (design units), y upwards.
struct Point {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Point() = default;
    constexpr Point(float px, float py) : x(px), y(py) {}

    constexpr Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    constexpr Point operator/(float s) const { return {x / s, y / s}; }
    Point& operator+=(const Point& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Point& operator-=(const Point& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Point& o) const { return x == o.x && y == o.y; }

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Point& o) const { return (*this - o).length(); }
    constexpr float dot(const Point& o) const { return x * o.x + y * o.y; }
    // Angle of the vector from the positive x axis, in radians, counter-clockwise.
    float angle() const { return std::atan2(y, x); }
    // Equal within a small tolerance, for values that went through float arithmetic.
    bool fuzzyEquals(const Point& o, float tolerance = 1e-4f) const {
        return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
    }
    // Linear interpolation: this at t = 0, o at t = 1.
    constexpr Point lerp(const Point& o, float t) const { return *this + (o - *this) * t; }
};

constexpr Point operator*(float s, const Point& p) {
    return p * s;
}

}  // namespace engine
