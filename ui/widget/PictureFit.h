#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class Texture2D;
}

namespace SHUI {

// A picture resampled to another size, each new pixel the average of the old ones it covers,
// weighted by their alpha so that transparent pixels do not darken the edges. Web pictures
// shown in a placeholder's place come in whatever size their server sends.
class PictureFit {
public:
    static std::vector<std::uint8_t> resample(const std::vector<std::uint8_t>& rgba, int width,
                                              int height, int toWidth, int toHeight);
    // The picture at that size in pixels, made once and kept in the texture cache; the picture
    // itself when it has that size already. Null for an empty size.
    static engine::Texture2D* fitted(engine::Texture2D* picture, int toWidth, int toHeight);
};

}  // namespace SHUI
