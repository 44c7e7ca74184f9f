#include "ui/label/SHLabelTTF.h"

#include "ui/label/SHCountingValue.h"
#include "ui/label/SHLabelTTFFromTo.h"

namespace SHUI {

SHLabelTTF* SHLabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                               const engine::Size& dimensions, engine::TextHAlignment hAlignment,
                               engine::TextVAlignment vAlignment) {
    auto* label = new SHLabelTTF();
    if (!label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool SHLabelTTF::initWithString(const std::string& text, const std::string& fontName,
                                float fontSize, const engine::Size& dimensions,
                                engine::TextHAlignment hAlignment,
                                engine::TextVAlignment vAlignment) {
    if (!engine::LabelTTF::initWithString("", fontName, fontSize, dimensions, hAlignment,
                                          vAlignment)) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    setString(text);
    return true;
}

void SHLabelTTF::setString(const std::string& text) {
    if (text == string_) {
        return;
    }
    string_ = text;
    engine::LabelTTF::setString(text);
}

void SHLabelTTF::setString(const std::string& text, float seconds) {
    if (text == countedValue()) {
        return;
    }
    if (seconds == 0.0f) {
        setString(text);
        return;
    }
    stopActionByTag(tagAction);
    engine::Action* count = SHLabelTTFFromTo::create(seconds, SHCountingValue::parse(getString()),
                                                     SHCountingValue::parse(text));
    count->setTag(tagAction);
    runAction(count);
    setCountedValue(text);
}

void SHLabelTTF::setDisplayString(const std::string& text) {
    engine::LabelTTF::setString(text);
}

}  // namespace SHUI
