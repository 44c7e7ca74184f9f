/*
 * Whole images come through the texture cache and named frames through the sprite-frame cache;
 * both sprite makers fall back to an empty sprite, so callers can place the result without a null
 * test.
 */
#include "Classes/GameSprites.h"

#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"

engine::Sprite* GameSprites::fromFile(const std::string& fileName) {
    if (engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(fileName)) {
        return engine::Sprite::createWithTexture(texture);
    }
    return engine::Sprite::create();
}

// Loads nothing itself: the frame's sheet must already be in the cache.
engine::SpriteFrame* GameSprites::frame(const std::string& frameName) {
    return engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
}

engine::Sprite* GameSprites::fromFrame(const std::string& frameName) {
    if (engine::SpriteFrame* found = frame(frameName)) {
        return engine::Sprite::createWithSpriteFrame(found);
    }
    return engine::Sprite::create();
}
