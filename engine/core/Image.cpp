#include "engine/core/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <csetjmp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"

namespace engine {
namespace {

// Larger pictures are refused from their header, before any decoding, so that a forged or
// damaged file cannot ask for gigabytes.
constexpr long long kMaxPixels = 8192LL * 8192LL;

enum class Format { Unknown, Png, Jpeg };

struct Header {
    Format format = Format::Unknown;
    long long width = 0;
    long long height = 0;
    // Colour components of a JPEG: 1 (grey), 3 (colour) or 4 (CMYK, as print tools save).
    int components = 0;
};

unsigned bigEndian16(const std::uint8_t* at) {
    return (unsigned{at[0]} << 8) | at[1];
}

unsigned long bigEndian32(const std::uint8_t* at) {
    return (static_cast<unsigned long>(bigEndian16(at)) << 16) | bigEndian16(at + 2);
}

// The size and components a JPEG declares in its first start-of-frame segment; 0 × 0 when
// none is found.
void readJpegFrame(const std::uint8_t* bytes, std::size_t size, Header& header) {
    std::size_t at = 2;
    while (at + 10 <= size && bytes[at] == 0xFF) {
        const std::uint8_t marker = bytes[at + 1];
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            header.height = bigEndian16(bytes + at + 5);
            header.width = bigEndian16(bytes + at + 7);
            header.components = bytes[at + 9];
            return;
        }
        at += 2 + bigEndian16(bytes + at + 2);
    }
}

// Whether the JPEG's data reaches its end-of-image marker after the first scan. Decoders fill
// the missing rows of a file cut short with grey and call it a success, so the cut is found
// here. Inside a scan every 0xFF byte is stuffed or a restart marker, so the first FF D9 after
// the scan's header is the real end.
bool jpegIsWhole(const std::uint8_t* bytes, std::size_t size) {
    std::size_t at = 2;
    while (at + 4 <= size && bytes[at] == 0xFF) {
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        const std::size_t length = bigEndian16(bytes + at + 2);
        if (marker == 0xDA) {
            for (std::size_t scan = at + 2 + length; scan + 1 < size; ++scan) {
                if (bytes[scan] == 0xFF && bytes[scan + 1] == 0xD9) {
                    return true;
                }
            }
            return false;
        }
        at += 2 + length;
    }
    return false;
}

Header readHeader(const std::uint8_t* bytes, std::size_t size) {
    static constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Header header;
    if (size >= 24 && std::memcmp(bytes, kPngSignature, sizeof kPngSignature) == 0 &&
        std::memcmp(bytes + 12, "IHDR", 4) == 0) {
        header.format = Format::Png;
        header.width = static_cast<long long>(bigEndian32(bytes + 16));
        header.height = static_cast<long long>(bigEndian32(bytes + 20));
    } else if (size >= 4 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        header.format = Format::Jpeg;
        readJpegFrame(bytes, size, header);
    }
    return header;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

void initialiseJpegDecoder() {
    static const bool initialised = [] {
        IMG_Init(IMG_INIT_JPG);
        return true;
    }();
    (void)initialised;
}

// Where libpng's reader finds its input and leaves its complaints: it prints nothing itself, so
// a damaged picture is the one line that names it.
struct PngSource {
    const std::uint8_t* bytes;
    std::size_t size;
    std::size_t at = 0;
    char reason[200] = "";
};

void readPngBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source->size - source->at) {
        png_error(png, "the file ends early");
    }
    std::memcpy(out, source->bytes + source->at, count);
    source->at += count;
}

void pngFailed(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(source->reason, sizeof source->reason, "%s", message);
    png_longjmp(png, 1);
}

void pngWarned(png_structp, png_const_charp) {}

// Every kind of PNG (palette, grey, 16 bits, interlaced) as straight 8-bit RGBA, rows top down,
// with the same transformations as SDL_image, so pictures keep their exact pixels. No object
// with a destructor lives between setjmp and a longjmp to it.
bool decodePng(PngSource& source, std::vector<std::uint8_t>& pixels, int& width, int& height) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, &pngFailed, &pngWarned);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(source.reason, sizeof source.reason, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, &readPngBytes);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    width = static_cast<int>(png_get_image_width(png, info));
    height = static_cast<int>(png_get_image_height(png, info));
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4u;
    pixels.resize(rowBytes * static_cast<std::size_t>(height));
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row) {
            png_read_row(png, pixels.data() + row * rowBytes, nullptr);
        }
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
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
    return decode(bytes.data(), bytes.size(), "image " + name);
}

bool Image::initWithImageData(const std::uint8_t* bytes, std::size_t size) {
    return decode(bytes, size, "image data");
}

bool Image::decode(const std::uint8_t* bytes, std::size_t size, const std::string& what) {
    pixels_.clear();
    width_ = height_ = 0;
    // One line per damaged picture, naming it.
    const auto refuse = [&what](const std::string& reason) {
        logError(what + " not loaded: " + reason);
        return false;
    };
    if (!bytes || size == 0 || size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return refuse("it is empty or too large");
    }
    const Header header = readHeader(bytes, size);
    if (header.format == Format::Unknown) {
        return refuse("it is neither PNG nor JPEG");
    }
    if (header.width * header.height > kMaxPixels) {
        return refuse("its " + std::to_string(header.width) + "x" + std::to_string(header.height) +
                      " pixels are more than the engine accepts");
    }
    // The decoder hands CMYK back as if it were RGBA, and every colour would come out wrong.
    if (header.format == Format::Jpeg && header.components == 4) {
        return refuse("it is a CMYK JPEG, and only RGB and grey ones are drawn (save it as RGB)");
    }
    if (header.format == Format::Jpeg && !jpegIsWhole(bytes, size)) {
        return refuse("the JPEG is truncated (it ends before its end-of-image marker)");
    }
    if (header.format == Format::Png) {
        PngSource source{bytes, size};
        std::vector<std::uint8_t> pixels;
        int width = 0;
        int height = 0;
        if (!decodePng(source, pixels, width, height)) {
            return refuse(std::string("not decoded: ") + source.reason);
        }
        return initWithRawData(std::move(pixels), width, height);
    }
    initialiseJpegDecoder();
    SDL_RWops* stream = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!stream) {
        return refuse(std::string("not readable: ") + SDL_GetError());
    }
    SDL_ClearError();
    SurfacePtr decoded(IMG_LoadJPG_RW(stream));
    SDL_RWclose(stream);
    if (!decoded) {
        return refuse(std::string("not decoded: ") + IMG_GetError());
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        return refuse(std::string("pixels not converted: ") + SDL_GetError());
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

void Image::unpremultiplyAlpha() {
    for (std::size_t at = 0; at + 3 < pixels_.size(); at += 4) {
        const unsigned alpha = pixels_[at + 3];
        for (std::size_t channel = at; channel < at + 3; ++channel) {
            const unsigned straight =
                alpha == 0 ? 0 : (pixels_[channel] * 255u + alpha / 2) / alpha;
            pixels_[channel] = static_cast<std::uint8_t>(std::min(straight, 255u));
        }
    }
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
