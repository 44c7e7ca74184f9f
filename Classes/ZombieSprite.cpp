/*
 * Builds zombie sprites through three factories that share one ownership step: a sprite that
 * initialised goes to the autorelease pool, one that failed is deleted and null comes back. A
 * frame name is looked up in the frame cache and then takes the same path as a frame passed in
 * directly. A missing frame or a texture that does not load still leads to a plain init, so the
 * caller gets a sprite without a picture instead of null.
 */
#include "Classes/ZombieSprite.h"

#include <cstdio>
#include <set>

#include "engine/base/Log.h"
#include "engine/core/MessageBox.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"

namespace {

// Art that lacks a frame is a build fault worth a box, but one box per frame name: every zombie
// of the kind would otherwise stop play with the same one.
void reportMissingFrame(const std::string& frameName, int line) {
    // Kept for the life of the program: the log line is written on every miss, the box only when a
    // name is inserted for the first time.
    static std::set<std::string> reported;
    engine::logError("zombie frame " + frameName + " is missing; the zombie has no picture");
    if (!reported.insert(frameName).second) {
        return;
    }
    char text[512];
    std::snprintf(text, sizeof text, "%s function:%s line:%d", __FILE__,
                  "spriteWithSpriteFrameName", line);
    engine::showMessageBox(text, "Assert error");
}

}  // namespace

// Takes over a sprite fresh from new; after a failed init the pointer is dead and only the
// returned null may be used.
ZombieSprite* ZombieSprite::autoreleased(ZombieSprite* sprite, bool initialised) {
    if (!initialised) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

ZombieSprite* ZombieSprite::spriteWithSpriteFrame(engine::SpriteFrame* frame) {
    auto* sprite = new ZombieSprite();
    return autoreleased(sprite, frame ? sprite->initWithSpriteFrame(frame) : sprite->init());
}

ZombieSprite* ZombieSprite::spriteWithSpriteFrameName(const std::string& frameName) {
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    if (!frame) {
        reportMissingFrame(frameName, __LINE__);
    }
    return spriteWithSpriteFrame(frame);
}

ZombieSprite* ZombieSprite::spriteWithFile(const std::string& fileName) {
    auto* sprite = new ZombieSprite();
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(fileName);
    if (!texture) {
        return autoreleased(sprite, sprite->init());
    }
    const engine::Size size = texture->getContentSize();
    return autoreleased(
        sprite,
        sprite->initWithTexture(texture, engine::Rect(0.0f, 0.0f, size.width, size.height), false));
}
