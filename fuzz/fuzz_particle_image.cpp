// Particle files come with the content or from a download; the image they embed is base64 text
// of possibly compressed bytes, and any text must decode, inflate within its limit, or be
// refused.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/EmbeddedImageData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::uint8_t> image;
    if (engine::EmbeddedImageData::decode(text, image) &&
        image.size() > engine::EmbeddedImageData::kMaxInflatedBytes) {
        __builtin_trap();
    }
    // The same bytes taken as already decoded: a gzip or zlib stream of any shape.
    const std::vector<std::uint8_t> raw(data, data + size);
    std::vector<std::uint8_t> inflated;
    if (engine::EmbeddedImageData::inflateIfCompressed(raw, inflated) &&
        inflated.size() > engine::EmbeddedImageData::kMaxInflatedBytes) {
        __builtin_trap();
    }
    return 0;
}
