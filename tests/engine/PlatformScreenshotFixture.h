#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/core/Renderer.h"
#include "engine/core/Texture2D.h"
#include "engine/platform/sdl/SdlOffscreenTarget.h"

namespace engine::testing {

// Draws into an off-screen software frame and reads it back: the base of every screenshot test.
// The design area equals the frame's pixels unless a test sets another viewport.
class ScreenshotFixture : public ::testing::Test {
protected:
    void createTarget(int width, int height) {
        target_ = SdlOffscreenTarget::create(width, height);
        ASSERT_NE(target_, nullptr);
        const Size size(static_cast<float>(width), static_cast<float>(height));
        target_->getRenderer().setViewport(size, Rect(Point(), size));
    }
    SdlRenderer& renderer() { return target_->getRenderer(); }
    Color4B pixel(int x, int y) { return target_->readPixel(x, y); }
    // Writes the frame under the test's temporary folder and returns the path.
    std::string saveShot(const std::string& name) {
        const std::string path = ::testing::TempDir() + name + ".png";
        EXPECT_TRUE(target_->savePNG(path));
        return path;
    }

public:
    // A quad over a design rectangle, of one colour, with the texture's whole area upright.
    static std::vector<Vertex> quad(const Rect& r, Color4B color = Color4B(),
                                    float rotationDegrees = 0.0f) {
        std::vector<Vertex> corners = {
            {r.getMinX(), r.getMinY(), color, 0.0f, 1.0f},
            {r.getMaxX(), r.getMinY(), color, 1.0f, 1.0f},
            {r.getMinX(), r.getMaxY(), color, 0.0f, 0.0f},
            {r.getMaxX(), r.getMaxY(), color, 1.0f, 0.0f},
        };
        // Clockwise, as node rotations are.
        const float radians = -rotationDegrees * 3.14159265f / 180.0f;
        const float c = std::cos(radians), s = std::sin(radians);
        for (Vertex& v : corners) {
            const float dx = v.x - r.getMidX(), dy = v.y - r.getMidY();
            v.x = r.getMidX() + dx * c - dy * s;
            v.y = r.getMidY() + dx * s + dy * c;
        }
        return corners;
    }

    // A texture of solid colours laid out row by row, top row first.
    static Texture2D* textureOf(int width, int height, const std::vector<Color4B>& texels) {
        std::vector<std::uint8_t> rgba;
        for (const Color4B& c : texels) {
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
        return Texture2D::createWithPixels(std::move(rgba), width, height);
    }

protected:
    AutoreleasePool pool_;
    std::unique_ptr<SdlOffscreenTarget> target_;
};

// Channel-wise equality within a tolerance, for blends that round.
inline ::testing::AssertionResult colorNear(const Color4B& actual, const Color4B& expected,
                                            int tolerance = 2) {
    auto near = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
        near(actual.a, expected.a)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
           << int(actual.a) << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
           << int(expected.b) << ", " << int(expected.a) << ")";
}

}  // namespace engine::testing
