#include "engine/core/Texture2D.h"

#include <atomic>

#include "engine/core/ContentScale.h"

namespace engine {
namespace {
std::atomic<std::uint64_t> nextTextureId{1};
}

Texture2D* Texture2D::createWithPixels(std::vector<std::uint8_t> rgba, int width, int height) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
        return nullptr;
    }
    auto* texture = new Texture2D();
    texture->pixels_ = std::move(rgba);
    texture->width_ = width;
    texture->height_ = height;
    texture->uniqueId_ = nextTextureId.fetch_add(1);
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
    backendHandle_ = nullptr;
    backendDeleter_ = nullptr;
}

Texture2D::~Texture2D() {
    resetBackendHandle();
}

}  // namespace engine
