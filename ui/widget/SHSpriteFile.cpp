/*
 * Fetches an image's texture from the shared cache and builds a sprite on it when asked.
 */
#include "ui/widget/SHSpriteFile.h"

#include "engine/core/TextureCache.h"

engine::Sprite* SHSpriteFile::create(const std::string& fileName) {
    return engine::Sprite::createWithTexture(texture(fileName));
}

engine::Texture2D* SHSpriteFile::texture(const std::string& fileName) {
    return engine::TextureCache::getInstance()->addImage(fileName);
}
