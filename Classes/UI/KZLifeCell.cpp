/*
 * Creates the parts of a row once in init and positions them separately, because the cell learns
 * its size only when its owner calls setContentSize. The row's text, picture and tick are filled
 * in from outside through the getters, so a cell can be reused for another friend without being
 * rebuilt.
 */
#include "Classes/UI/KZLifeCell.h"

#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "support/layout/SHPlatform.h"
#include "ui/widget/SHSpriteFile.h"
#include "ui/widget/SHSpriteWeb.h"

namespace {

float u(float value) {
    return SHPlatform::sharedPlatform()->getUIValue(value);
}

}  // namespace

KZLifeCell* KZLifeCell::create() {
    return engine::createAutoreleased<KZLifeCell>();
}

bool KZLifeCell::init() {
    if (!engine::TableViewCell::init()) {
        return false;
    }
    background_ = SHSpriteFile::create("shoufatiao.png");
    heart_ = SHSpriteFile::create("life1.png");
    tickMark_ = SHSpriteFile::create("smallduihao.png");
    picture_ = SHUI::SHSpriteWeb::create(nullptr, kPlaceholder, nullptr, nullptr, false);
    // Checked before the first addChild, so a missing picture fails init while the cell still has
    // none of these children.
    if (!background_ || !heart_ || !tickMark_ || !picture_) {
        return false;
    }
    countLabel_ =
        engine::LabelTTF::create("x1", "Helvetica-Bold", u(18.0f), {u(50.0f), u(30.0f)},
                                 engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    nameLabel_ =
        engine::LabelTTF::create("", "Helvetica-Bold", u(11.0f), {u(150.0f), u(27.0f)},
                                 engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    tickMark_->setVisible(false);
    picture_->setScale(0.8f);
    nameLabel_->setAnchorPoint({0.0f, 0.5f});
    addChild(background_);
    addChild(heart_);
    addChild(tickMark_);
    addChild(countLabel_);
    addChild(nameLabel_);
    addChild(picture_);
    return true;
}

void KZLifeCell::setContentSize(const engine::Size& size) {
    engine::TableViewCell::setContentSize(size);
    // A size set before init has created the parts finds background_ null, and layout would
    // dereference it.
    if (background_) {
        layout();
    }
}

void KZLifeCell::layout() {
    const engine::Size size = getContentSize();
    // 19 is half of the 38 that the friends' list passes as its row height. Only the background
    // follows the actual size; the other parts keep fixed columns.
    const float row = u(19.0f);
    background_->setPosition(size.width / 2.0f, size.height / 2.0f);
    tickMark_->setPosition(u(20.0f), row);
    picture_->setPosition(u(50.0f), row);
    nameLabel_->setPosition(u(75.0f), row);
    heart_->setPosition(u(235.0f), row);
    countLabel_->setPosition(u(259.0f), row);
}
