#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Images carried inside a particle file: base64 text of the image file, usually gzip- or
// zlib-compressed. Both steps reject damaged input rather than guess.
class EmbeddedImageData {
public:
    // The largest image file accepted once inflated; anything bigger is not a particle image.
    static constexpr std::size_t kMaxInflatedBytes = 16u << 20;

    // Inflates gzip or zlib data, or hands back data that is neither unchanged; false when
    // compressed data is damaged, truncated or too large.
    static bool inflateIfCompressed(const std::vector<std::uint8_t>& data,
                                    std::vector<std::uint8_t>& out);
    // Both steps: base64 with white space skipped (false on any other stray character or bad
    // padding), then inflated.
    static bool decode(const std::string& base64, std::vector<std::uint8_t>& out);
};

}  // namespace engine
