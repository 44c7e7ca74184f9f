/*
 * Stands in for a real renderer by copying the vertices of each draw call into a list, so they
 * stay readable after the caller's buffers are gone.
 */
#pragma once

#include <vector>

#include "engine/core/Renderer.h"

namespace engine {

// Keeps every call a frame makes, so tests can check what was drawn and in which order.
class RecordingRenderer : public Renderer {
public:
    struct Draw {
        // Not owned; compare it or use it only while the texture lives.
        const Texture2D* texture;
        std::vector<Vertex> vertices;
        BlendMode blend;
    };

    void setViewport(const Size& designSize, const Rect& targetPixels) override {
        viewportDesign = designSize;
        viewportPixels = targetPixels;
    }
    void beginFrame(const Color4B& /*clearColor*/) override {
        // The list holds just the latest frame, while the frame counters keep adding up.
        draws.clear();
        ++framesBegun;
    }
    void drawTriangles(const Texture2D* texture, const Vertex* vertices, std::size_t count,
                       BlendMode blend) override {
        draws.push_back({texture, {vertices, vertices + count}, blend});
    }
    void drawQuads(const Texture2D* texture, const Vertex* vertices, std::size_t quadCount,
                   BlendMode blend) override {
        // Quads keep four vertices each, so two quads record eight, not twelve as triangles would.
        draws.push_back({texture, {vertices, vertices + 4 * quadCount}, blend});
    }
    void pushClip(const Rect& /*designRect*/) override {}
    void popClip() override {}
    void endFrame() override { ++framesEnded; }

    std::vector<Draw> draws;
    int framesBegun = 0;
    int framesEnded = 0;
    Size viewportDesign;
    Rect viewportPixels;
};

}  // namespace engine
