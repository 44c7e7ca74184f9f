/*
 * Lays out text as a row of sprites looked up character by character. The mapping must be filled
 * before setTextWithSpace runs, because a mapping added later shows only once the text is set
 * again. sprites_ holds references to the same sprites that are added as children, so the two are
 * emptied and refilled together.
 */
#include "ui/label/QBImageLabelSprite.h"

#include <algorithm>

#include "engine/core/SpriteFrameCache.h"
#include "ui/widget/SHSpriteFile.h"

QBImageLabelSprite* QBImageLabelSprite::node() {
    return engine::createAutoreleased<QBImageLabelSprite>();
}

void QBImageLabelSprite::mapTextWithImageName(const std::string& key,
                                              const std::string& imageName) {
    imageMap_[key] = imageName;
}

// The lookup key is a string of one byte, so a mapping stored under a longer key is not found
// here.
engine::Sprite* QBImageLabelSprite::glyph(char character, int fileType) const {
    const auto found = imageMap_.find(std::string(1, character));
    if (found == imageMap_.end()) {
        return nullptr;
    }
    if (fileType == QBImageLabelSpriteFileTypeImage) {
        return SHSpriteFile::create(found->second);
    }
    return engine::Sprite::createWithSpriteFrame(
        engine::SpriteFrameCache::getInstance()->spriteFrameByName(found->second));
}

void QBImageLabelSprite::setTextWithSpace(const std::string& text, float space, int fileType) {
    text_ = text;
    sprites_.clear();
    removeAllChildren(true);
    float width = 0.0f;
    float height = 0.0f;
    for (const char character : text) {
        engine::Sprite* sprite = glyph(character, fileType);
        if (!sprite) {
            continue;
        }
        const engine::Size size = sprite->getContentSize();
        // Counts the glyphs already placed, so a skipped character leaves no gap. With glyphs 10
        // wide and a space of 2, the third sits at 2 × 12 = 24.
        const auto index = static_cast<float>(sprites_.size());
        sprite->setAnchorPoint({0.0f, 0.0f});
        sprite->setPosition(index * (space + size.width), 0.0f);
        addChild(sprite);
        sprites_.emplace_back(sprite);
        width += size.width;
        height = std::max(height, size.height);
    }
    setContentSize({width, height});
}
