#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/core/TexelBox.h"

namespace engine {

// A decoded picture that nodes draw from. The pixels stay in memory (RGBA, 8 bits a channel,
// straight alpha, rows top to bottom) so that a lost render device can rebuild its copy and the
// software renderer can draw without one. Each renderer keeps its own device copy in the
// back-end slot.
class Texture2D : public Ref {
public:
    // width × height × 4 bytes; anything else gives null.
    static Texture2D* createWithPixels(std::vector<std::uint8_t> rgba, int width, int height);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // The size in points: pixels divided by the pixels per point.
    Size getContentSize() const;
    // The director's content scale factor unless the texture was made at a scale of its own
    // (text drawn at the screen's pixels per point); 0 goes back to the content scale factor.
    float getPixelsPerPoint() const;
    void setPixelsPerPoint(float pixelsPerPoint) { pixelsPerPoint_ = pixelsPerPoint; }
    const std::vector<std::uint8_t>& getPixels() const { return pixels_; }
    // The smallest rectangle of texels, in pixels from the top left, outside which every texel
    // is fully transparent: renderers draw only this part of a quad. Empty for a picture that
    // is transparent throughout.
    using TexelBox = engine::TexelBox;
    const TexelBox& getVisibleBox() const { return visibleBox_; }
    // For large pictures that are mostly transparent inside that box too: disjoint parts of it
    // outside which every texel is transparent (see VisibleSpans). Empty otherwise.
    const std::vector<TexelBox>& getVisibleSpans() const { return visibleSpans_; }
    // Every texel fully opaque: drawn at full opacity it needs no blending.
    bool isOpaque() const { return opaque_; }
    // Distinct for every texture of the process; renderers batch and cache by it.
    std::uint64_t getUniqueId() const { return uniqueId_; }

    // The renderer's device copy. The deleter runs when the slot is reset or the texture dies.
    void* getBackendHandle() const { return backendHandle_; }
    void setBackendHandle(void* handle, std::function<void(void*)> deleter);
    void resetBackendHandle();

    ~Texture2D() override;

private:
    Texture2D() = default;
    std::vector<std::uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    float pixelsPerPoint_ = 0.0f;
    // Found once, when the pixels arrive: they never change afterwards.
    TexelBox visibleBox_;
    std::vector<TexelBox> visibleSpans_;
    bool opaque_ = false;
    std::uint64_t uniqueId_ = 0;
    void* backendHandle_ = nullptr;
    std::function<void(void*)> backendDeleter_;
};

}  // namespace engine
