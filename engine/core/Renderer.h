#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"

namespace engine {

class Texture2D;

enum class BlendMode {
    Normal,    // source over, straight alpha
    Additive,  // source × alpha added to the destination (fire, glows, particles)
};

// One corner of a triangle: position in design points (y up), colour that modulates the texel,
// texture coordinates in 0 … 1 with v = 0 at the top row of the texture.
struct Vertex {
    float x = 0.0f, y = 0.0f;
    Color4B color;
    float u = 0.0f, v = 0.0f;
};

// What nodes draw through. A back end maps design points to its pixels with the viewport the
// director gives it and may merge consecutive calls that share texture and blend mode.
class Renderer {
public:
    virtual ~Renderer() = default;

    // The design area (origin lower left) and where it lands on the target, in target pixels
    // (origin top left): the director's resolution policy.
    virtual void setViewport(const Size& designSize, const Rect& targetPixels) = 0;
    virtual void beginFrame(const Color4B& clearColor) = 0;
    // Triangles, three vertices each (count is a multiple of 3); texture may be null for plain
    // colour.
    virtual void drawTriangles(const Texture2D* texture, const Vertex* vertices, std::size_t count,
                               BlendMode blend) = 0;
    // Quads of four vertices in the order bottom-left, bottom-right, top-left, top-right.
    virtual void drawQuads(const Texture2D* texture, const Vertex* vertices, std::size_t quadCount,
                           BlendMode blend) = 0;
    // Clips later drawing to a rectangle in design points until the matching pop; nested clips
    // intersect.
    virtual void pushClip(const Rect& designRect) = 0;
    virtual void popClip() = 0;
    virtual void endFrame() = 0;
};

}  // namespace engine
