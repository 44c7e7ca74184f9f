/*
 * Builds a row of digit sprites: create fixes the glyph pattern, and each setTextWithSpace call
 * discards the old sprites and lays out new ones from x = 0.
 */
#include "Classes/DigitLabel.h"

#include <cstdio>

#include "Classes/GameSprites.h"
#include "engine/core/Sprite.h"

DigitLabel* DigitLabel::create(const std::string& glyphPattern) {
    auto* label = new DigitLabel();
    label->init(glyphPattern);
    label->autorelease();
    return label;
}

void DigitLabel::init(const std::string& glyphPattern) {
    pattern_ = glyphPattern;
    setAnchorPoint(engine::Point(0.5f, 0.5f));
}

void DigitLabel::setTextWithSpace(const std::string& text, float spacing) {
    text_ = text;
    removeAllChildren();
    float x = 0.0f;
    float height = 0.0f;
    for (char c : text) {
        if (c < '0' || c > '9') {
            continue;
        }
        char name[64];
        std::snprintf(name, sizeof name, pattern_.c_str(), c - '0');
        engine::Sprite* glyph = GameSprites::fromFile(name);
        glyph->setAnchorPoint(engine::Point(0.0f, 0.0f));
        glyph->setPosition(x, 0.0f);
        addChild(glyph);
        x += glyph->getContentSize().width + spacing;
        height = std::max(height, glyph->getContentSize().height);
    }
    // The gap after the last glyph comes off: two 10-point glyphs spaced 2 leave x at 24, so the
    // width is 22. Without digits, max stops a positive spacing from making it negative.
    setContentSize(engine::Size(std::max(0.0f, x - spacing), height));
}
