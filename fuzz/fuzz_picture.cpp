// Pictures come with the content, from a download or from an artist's tools; any bytes must
// decode into pixels that match their size or be refused with a reason, quickly: a file cut
// inside a chunk once made the PNG reader spin for ever.
#include <cstddef>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/core/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::LogCapture quiet;
    engine::Image image;
    if (image.initWithImageData(data, size) &&
        image.getData().size() != static_cast<std::size_t>(image.getWidth()) *
                                      static_cast<std::size_t>(image.getHeight()) * 4u) {
        __builtin_trap();
    }
    return 0;
}
