#include "engine/core/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <limits>
#include <memory>

#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"

namespace engine {
namespace {

// Larger pictures are refused before decoding so that a forged header cannot ask for gigabytes.
constexpr long long kMaxPixels = 8192LL * 8192LL;

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

void initialiseDecoders() {
    static const bool initialised = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)initialised;
}

}  // namespace

Image* Image::createWithFile(const std::string& name) {
    auto* image = new Image();
    if (!image->initWithImageFile(name)) {
        delete image;
        return nullptr;
    }
    image->autorelease();
    return image;
}

Image* Image::createWithData(const std::uint8_t* bytes, std::size_t size) {
    auto* image = new Image();
    if (!image->initWithImageData(bytes, size)) {
        delete image;
        return nullptr;
    }
    image->autorelease();
    return image;
}

bool Image::initWithImageFile(const std::string& name) {
    const std::vector<std::uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(name);
    if (bytes.empty()) {
        logError("image " + name + " not loaded: the file is missing or empty");
        return false;
    }
    if (!initWithImageData(bytes.data(), bytes.size())) {
        logError("image " + name + " not loaded");
        return false;
    }
    return true;
}

bool Image::initWithImageData(const std::uint8_t* bytes, std::size_t size) {
    pixels_.clear();
    width_ = height_ = 0;
    if (!bytes || size == 0 || size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        logError("image data is empty or too large");
        return false;
    }
    initialiseDecoders();
    SDL_RWops* stream = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!stream) {
        logError(std::string("image data not readable: ") + SDL_GetError());
        return false;
    }
    SDL_ClearError();
    SurfacePtr decoded(IMG_Load_RW(stream, 1));
    if (!decoded) {
        logError(std::string("image data not decoded: ") + IMG_GetError());
        return false;
    }
    if (static_cast<long long>(decoded->w) * decoded->h > kMaxPixels) {
        logError("image of " + std::to_string(decoded->w) + "x" + std::to_string(decoded->h) +
                 " pixels is larger than the engine accepts");
        return false;
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        logError(std::string("image pixels not converted: ") + SDL_GetError());
        return false;
    }
    const int width = rgba->w;
    const int height = rgba->h;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4u;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height));
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < height; ++row) {
        std::memcpy(pixels.data() + rowBytes * static_cast<std::size_t>(row),
                    source + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(row),
                    rowBytes);
    }
    return initWithRawData(std::move(pixels), width, height);
}

bool Image::initWithRawData(std::vector<std::uint8_t> rgba, int width, int height) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
        logError("image pixels do not match their size");
        return false;
    }
    pixels_ = std::move(rgba);
    width_ = width;
    height_ = height;
    return true;
}

bool Image::saveToPNG(const std::string& path) const {
    if (pixels_.empty()) {
        logError("image not saved to " + path + ": it is empty");
        return false;
    }
    // SDL only reads the pixels here, whatever the pointer's constness says.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels_.data()),
                                                          width_, height_, 32, width_ * 4,
                                                          SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        logError("image not saved to " + path + ": " + SDL_GetError());
        return false;
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        logError("image not saved to " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
