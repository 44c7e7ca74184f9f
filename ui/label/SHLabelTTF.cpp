/*
 * Sets up a font label with two ways to change its text: setString records the value and draws it,
 * while setDisplayString only draws.
 */
#include "ui/label/SHLabelTTF.h"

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
    // The engine label starts empty to match the empty recorded value, so setString below treats
    // any text but an empty one as a change.
    if (!engine::LabelTTF::initWithString("", fontName, fontSize, dimensions, hAlignment,
                                          vAlignment)) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    setString(text);
    return true;
}

void SHLabelTTF::setDisplayString(const std::string& text) {
    // Naming the engine class bypasses the counting label's setString, which would overwrite the
    // recorded value.
    engine::LabelTTF::setString(text);
}

}  // namespace SHUI
