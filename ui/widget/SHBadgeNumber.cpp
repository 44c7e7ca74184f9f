/*
 * Shows a number centred on a picture or, without one, in a space sized to fit the longest capped
 * text. init builds the parts and then calls show, which sets the stored number, the text and the
 * visibility together. setNumber goes through the same step when the value changes.
 */
#include "ui/widget/SHBadgeNumber.h"

#include "ui/widget/SHSpriteFile.h"

namespace {

// The numbers print as unsigned, as the badge's texts always have.
std::string unsignedText(int value) {
    // A negative value wraps round: -1 becomes 4294967295 with a 32-bit unsigned. show hides the
    // badge for such numbers.
    return std::to_string(static_cast<unsigned>(value));
}

std::string overflowText(int maxNumber) {
    return unsignedText(maxNumber) + "+";
}

}  // namespace

SHBadgeNumber* SHBadgeNumber::create(const std::string& backgroundImage, int number,
                                     const std::string& fontName, float fontSize,
                                     const engine::Color3B& color, int maxNumber) {
    auto* badge = new SHBadgeNumber();
    if (!badge->init(backgroundImage, number, fontName, fontSize, color, maxNumber)) {
        delete badge;
        return nullptr;
    }
    badge->autorelease();
    return badge;
}

bool SHBadgeNumber::init(const std::string& backgroundImage, int number,
                         const std::string& fontName, float fontSize, const engine::Color3B& color,
                         int maxNumber) {
    if (fontSize == 0.0f) {
        fontSize = 12.0f;
    }
    setAnchorPoint({0.5f, 0.5f});
    if (!backgroundImage.empty()) {
        background_ = SHSpriteFile::create(backgroundImage);
        if (!background_) {
            return false;
        }
        setContentSize(background_->getContentSize());
        background_->setPosition(getContentSize().width / 2.0f, getContentSize().height / 2.0f);
        addChild(background_);
    } else {
        // Made only to be measured and never added as a child. With a maximum of 99 the badge
        // takes the size of "99+", so its size does not change with the number.
        const engine::LabelTTF* widest =
            engine::LabelTTF::create(overflowText(maxNumber), fontName, fontSize);
        if (!widest) {
            return false;
        }
        setContentSize(widest->getContentSize());
    }
    numberLabel_ = engine::LabelTTF::create("", fontName, fontSize);
    if (!numberLabel_) {
        return false;
    }
    numberLabel_->setColor(color);
    numberLabel_->setPosition(getContentSize().width / 2.0f, getContentSize().height / 2.0f);
    addChild(numberLabel_);
    // Must be set before show, which compares against it. show is called directly because
    // setNumber would skip a starting number of 0 and leave the badge visible.
    maxNumber_ = maxNumber;
    show(number);
    return true;
}

void SHBadgeNumber::setNumber(int number) {
    if (number != number_) {
        show(number);
    }
}

void SHBadgeNumber::show(int number) {
    number_ = number;
    // The maximum itself is still printed in full: with 99, the number 99 reads "99" and 100 reads
    // "99+".
    numberLabel_->setString(number > maxNumber_ ? overflowText(maxNumber_) : unsignedText(number));
    setVisible(number >= 1);
}
