#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"

// A number badge: the number on an optional background picture, "max+" above its maximum,
// hidden below 1.
class SHBadgeNumber : public engine::Node {
public:
    // An empty background name draws no picture; a font size of 0 means 12. Null when the
    // background cannot be loaded.
    static SHBadgeNumber* create(const std::string& backgroundImage, int number,
                                 const std::string& fontName, float fontSize,
                                 const engine::Color3B& color, int maxNumber);

    virtual int getNumber() const { return number_; }
    // Nothing when the number is already shown.
    virtual void setNumber(int number);
    virtual bool init(const std::string& backgroundImage, int number, const std::string& fontName,
                      float fontSize, const engine::Color3B& color, int maxNumber);

    engine::LabelTTF* getNumberLabel() const { return numberLabel_; }
    engine::Sprite* getBackground() const { return background_; }

private:
    using engine::Node::init;
    void show(int number);

    int number_ = 0;
    int maxNumber_ = 0;
    engine::Sprite* background_ = nullptr;
    engine::LabelTTF* numberLabel_ = nullptr;
};
