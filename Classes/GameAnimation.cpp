/*
 * Turns lists of picture names into animations and sprites. Names are looked up in order and those
 * not found are skipped, so the remaining frames keep their order and each its full delay.
 */
#include "Classes/GameAnimation.h"

#include <cstdio>

#include "Classes/GameSprites.h"
#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrame.h"
#include "engine/core/TextureCache.h"

engine::Animate* GameAnimation::ofFrames(const std::vector<std::string>& frames, float delay,
                                         unsigned loops) {
    std::vector<engine::SpriteFrame*> found;
    for (const std::string& name : frames) {
        // With one of five names missing, four frames play at the same delay, and the animation
        // ends one delay sooner.
        if (engine::SpriteFrame* frame = GameSprites::frame(name)) {
            found.push_back(frame);
        }
    }
    return engine::Animate::create(engine::Animation::create(found, delay, loops));
}

engine::Animate* GameAnimation::ofFiles(const std::vector<std::string>& files, float delay,
                                        unsigned loops) {
    std::vector<engine::SpriteFrame*> found;
    for (const std::string& file : files) {
        if (engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(file)) {
            // The frame covers the whole texture, since each file holds a single picture.
            found.push_back(engine::SpriteFrame::create(
                texture, engine::Rect(engine::Point(), texture->getContentSize())));
        }
    }
    return engine::Animate::create(engine::Animation::create(found, delay, loops));
}

engine::Sprite* GameAnimation::firstFrame(const std::vector<std::string>& frames) {
    for (const std::string& name : frames) {
        if (GameSprites::frame(name)) {
            return GameSprites::fromFrame(name);
        }
    }
    // Callers get a sprite to place and animate even when no name resolves.
    return engine::Sprite::create();
}

std::vector<std::string> GameAnimation::numbered(const char* pattern, int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) {
        char name[64];
        // The pattern must take exactly one int. Names longer than 63 characters are cut off, and
        // a first above last gives an empty list.
        std::snprintf(name, sizeof name, pattern, i);
        names.emplace_back(name);
    }
    return names;
}
