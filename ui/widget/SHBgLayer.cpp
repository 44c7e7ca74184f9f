#include "ui/widget/SHBgLayer.h"

#include "engine/core/Director.h"
#include "support/layout/SHPlatform.h"
#include "support/layout/SHUtility.h"
#include "ui/widget/SHSpriteFile.h"

namespace SHUI {

SHBgLayer* SHBgLayer::create(const std::string& file) {
    auto* layer = new SHBgLayer();
    if (!layer->initWithFile(file)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

SHBgLayer* SHBgLayer::create(engine::Texture2D* texture) {
    auto* layer = new SHBgLayer();
    if (!layer->initWithTexture(texture)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool SHBgLayer::initWithFile(const std::string& file) {
    return initWithTexture(SHSpriteFile::texture(file));
}

bool SHBgLayer::initWithTexture(engine::Texture2D* texture) {
    if (!texture || !engine::Layer::init()) {
        return false;
    }
    backgroundSprite_ = engine::Sprite::createWithTexture(texture);
    const engine::Size window = engine::Director::getInstance().getWinSize();
    backgroundSprite_->setPosition(window.width / 2.0f, window.height / 2.0f);
    // A picture larger than the design area both ways is fitted by its own size, so that all
    // of it that can be shown is; a smaller one is stretched as the design area would be.
    const engine::Size design = SHPlatform::sharedPlatform()->getDeviceSize();
    const engine::Size picture = texture->getContentSize();
    const bool larger = picture.width > design.width && picture.height > design.height;
    backgroundSprite_->setScale(
        SHSupports::SHUtility::calculateFillScaleTimes(larger ? picture : design));
    addChild(backgroundSprite_);
    return true;
}

void SHBgLayer::setBackground(engine::Texture2D* texture) {
    if (backgroundSprite_ && texture) {
        backgroundSprite_->setTexture(texture);
    }
}

void SHBgLayer::setBackground(const std::string& file) {
    if (backgroundSprite_) {
        setBackground(SHSpriteFile::texture(file));
    }
}

}  // namespace SHUI
