/*
 * Resizes RGBA pictures by area averaging and keeps the results as textures. The fitting function
 * returns the source or a cached copy when it can, and only otherwise reads the pixels, resamples
 * them and adds the result to the cache. The resampling itself touches no shared state.
 */
#include "ui/widget/PictureFit.h"

#include <algorithm>
#include <string>

#include "engine/core/Image.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"

namespace SHUI {
namespace {

// How much of source pixel i, spanning [i, i + 1), lies inside [from, to).
double overlap(int i, double from, double to) {
    // Negative when the two spans are apart, hence the clamp to 0; pixel 1 against [0, 1.5) gives
    // 0.5.
    return std::max(0.0, std::min(to, i + 1.0) - std::max(from, static_cast<double>(i)));
}

}  // namespace

// Sizes are not checked here: rgba must hold width * height * 4 bytes, row by row.
std::vector<std::uint8_t> PictureFit::resample(const std::vector<std::uint8_t>& rgba, int width,
                                               int height, int toWidth, int toHeight) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(toWidth) * toHeight * 4);
    // Source pixels per new pixel: 3 wide to 2 gives 1.5, so the first new pixel takes all of
    // source 0 and half of source 1.
    const double stepX = static_cast<double>(width) / toWidth;
    const double stepY = static_cast<double>(height) / toHeight;
    for (int y = 0; y < toHeight; ++y) {
        const double top = y * stepY;
        const double bottom = top + stepY;
        for (int x = 0; x < toWidth; ++x) {
            const double left = x * stepX;
            const double right = left + stepX;
            double colour[3] = {0.0, 0.0, 0.0};
            double alpha = 0.0;
            double area = 0.0;
            // The height bound keeps the index inside the buffer should rounding push bottom past
            // the last row.
            for (int sy = static_cast<int>(top); sy < height && sy < bottom; ++sy) {
                const double wy = overlap(sy, top, bottom);
                for (int sx = static_cast<int>(left); sx < width && sx < right; ++sx) {
                    const double w = wy * overlap(sx, left, right);
                    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(sy) * width + sx) * 4];
                    const double a = w * p[3];
                    for (int c = 0; c < 3; ++c) {
                        colour[c] += a * p[c];
                    }
                    alpha += a;
                    area += w;
                }
            }
            std::uint8_t* q = &out[(static_cast<std::size_t>(y) * toWidth + x) * 4];
            for (int c = 0; c < 3; ++c) {
                // Dividing by the summed alpha undoes the weighting: opaque red beside clear black
                // stays red 255, with alpha 128.
                q[c] = alpha > 0.0 ? static_cast<std::uint8_t>(colour[c] / alpha + 0.5) : 0;
            }
            q[3] = area > 0.0 ? static_cast<std::uint8_t>(alpha / area + 0.5) : 0;
        }
    }
    return out;
}

engine::Texture2D* PictureFit::fitted(engine::Texture2D* picture, int toWidth, int toHeight) {
    if (!picture || toWidth <= 0 || toHeight <= 0) {
        return nullptr;
    }
    if (picture->getPixelsWide() == toWidth && picture->getPixelsHigh() == toHeight) {
        return picture;
    }
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // The target size is part of the key, so one picture can have several fitted copies.
    const std::string key = "fitted:" + std::to_string(picture->getUniqueId()) + ":" +
                            std::to_string(toWidth) + "x" + std::to_string(toHeight);
    if (engine::Texture2D* made = cache->textureForKey(key)) {
        return made;
    }
    engine::Image image;
    if (!image.initWithRawData(resample(picture->getPixels(), picture->getPixelsWide(),
                                        picture->getPixelsHigh(), toWidth, toHeight),
                               toWidth, toHeight)) {
        // SHSpriteWeb shows the unfitted picture on null.
        return nullptr;
    }
    return cache->addImage(&image, key);
}

}  // namespace SHUI
