#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// A decoded picture in memory: RGBA, 8 bits a channel, straight alpha, rows top to bottom, at
// the file's own pixel size. PNG and JPEG decode without any window or video set-up; the format
// is recognised from the bytes, not the name.
class Image : public Ref {
public:
    Image() = default;

    // Autoreleased, or null when the file is missing or cannot be decoded.
    static Image* createWithFile(const std::string& name);
    static Image* createWithData(const std::uint8_t* bytes, std::size_t size);

    // The name is resolved through FileUtils. False for missing, unknown, damaged or truncated
    // data (a truncated JPEG included, which decoders would fill with grey), leaving the image
    // empty, with one logged line that names the picture.
    bool initWithImageFile(const std::string& name);
    bool initWithImageData(const std::uint8_t* bytes, std::size_t size);
    // Takes pixels already in the layout above; false unless there are width × height × 4 bytes.
    bool initWithRawData(std::vector<std::uint8_t> rgba, int width, int height);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::vector<std::uint8_t>& getData() const { return pixels_; }

    // For pictures saved with premultiplied colour: divides each colour by its alpha, giving
    // the straight alpha the engine draws with.
    void unpremultiplyAlpha();

    // Writes the picture as a PNG file; false (logged) when there is nothing to write or the
    // file cannot be made.
    bool saveToPNG(const std::string& path) const;

private:
    // what names the picture in the one line logged when it cannot be used.
    bool decode(const std::uint8_t* bytes, std::size_t size, const std::string& what);

    std::vector<std::uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
