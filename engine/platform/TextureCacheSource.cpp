/*
 * Hands out textures for files and for encoded images in memory, with the shared texture cache
 * behind both.
 */
#include "engine/platform/TextureCacheSource.h"

#include "engine/core/Image.h"
#include "engine/core/TextureCache.h"

namespace engine {

Texture2D* TextureCacheSource::textureForFile(const std::string& fileName) {
    return TextureCache::getInstance()->addImage(fileName);
}

Texture2D* TextureCacheSource::textureForEncodedImage(const std::vector<std::uint8_t>& encoded,
                                                      const std::string& key) {
    // A hit skips decoding altogether, so the bytes are not compared: one key must stand for one
    // picture.
    if (!key.empty()) {
        if (Texture2D* cached = TextureCache::getInstance()->textureForKey(key)) {
            return cached;
        }
    }
    Image* image = Image::createWithData(encoded.data(), encoded.size());
    if (!image) {
        return nullptr;
    }
    // Without a key the texture bypasses the cache, so each call makes a new one.
    if (key.empty()) {
        return Texture2D::createWithPixels(image->getData(), image->getWidth(), image->getHeight());
    }
    return TextureCache::getInstance()->addImage(image, key);
}

}  // namespace engine
