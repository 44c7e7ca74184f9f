/*
 * Builds textures from RGBA bytes and measures their transparency once, at creation, so that later
 * queries just read stored results. Sizes in points are worked out on each call, so they follow a
 * change of scale. The back-end slot pairs a handle with its deleter, and replacing, resetting or
 * destroying all release it through resetBackendHandle().
 */
#include "engine/core/Texture2D.h"

#include <algorithm>
#include <atomic>

#include "engine/core/ContentScale.h"
#include "engine/core/VisibleSpans.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> nextTextureId{1};

// One pass over the alpha channel: the box of texels that show and whether all of them are
// opaque.
void measureAlpha(const std::vector<std::uint8_t>& rgba, int width, int height,
                  Texture2D::TexelBox& box, bool& opaque) {
    // The box starts inside out, so a picture with no visible texel leaves right at 0 and yields
    // an empty box.
    int left = width, top = height, right = 0, bottom = 0;
    bool allOpaque = true;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba.data() + static_cast<std::size_t>(y) * width * 4;
        int first = -1;
        int last = -1;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t alpha = row[x * 4 + 3];
            if (alpha != 0) {
                if (first < 0) {
                    first = x;
                }
                last = x;
            }
            allOpaque = allOpaque && alpha == 255;
        }
        // Row alphas of 0, 255, 128, 0 give first 1 and last 2, so the row spans 1 to 3 with the
        // right edge exclusive. Rows run downwards, so the latest visible one sets bottom without
        // a comparison.
        if (first >= 0) {
            left = std::min(left, first);
            right = std::max(right, last + 1);
            top = std::min(top, y);
            bottom = y + 1;
        }
    }
    box = right > left ? Texture2D::TexelBox{left, top, right, bottom} : Texture2D::TexelBox{};
    opaque = allOpaque;
}

}  // namespace

Texture2D* Texture2D::createWithPixels(std::vector<std::uint8_t> rgba, int width, int height) {
    // The sizes are widened before multiplying, so the product is not computed in int; a 2 × 3
    // picture needs exactly 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
        return nullptr;
    }
    auto* texture = new Texture2D();
    texture->pixels_ = std::move(rgba);
    texture->width_ = width;
    texture->height_ = height;
    texture->uniqueId_ = nextTextureId.fetch_add(1);
    // Must run before the span search, which takes the visible box as input.
    measureAlpha(texture->pixels_, width, height, texture->visibleBox_, texture->opaque_);
    texture->visibleSpans_ =
        VisibleSpans::find(texture->pixels_, width, height, texture->visibleBox_);
    texture->autorelease();
    return texture;
}

float Texture2D::getPixelsPerPoint() const {
    return pixelsPerPoint_ > 0.0f ? pixelsPerPoint_ : getContentScaleFactor();
}

Size Texture2D::getContentSize() const {
    const float scale = getPixelsPerPoint();
    return {static_cast<float>(width_) / scale, static_cast<float>(height_) / scale};
}

void Texture2D::setBackendHandle(void* handle, std::function<void(void*)> deleter) {
    resetBackendHandle();
    backendHandle_ = handle;
    backendDeleter_ = std::move(deleter);
}

void Texture2D::resetBackendHandle() {
    if (backendHandle_ && backendDeleter_) {
        backendDeleter_(backendHandle_);
    }
    // Clearing both members keeps a second reset, such as the destructor's, from running the
    // deleter again.
    backendHandle_ = nullptr;
    backendDeleter_ = nullptr;
}

Texture2D::~Texture2D() {
    resetBackendHandle();
}

}  // namespace engine
