#pragma once

#include <string>

#include "engine/ui/LabelTTF.h"
#include "ui/label/SHCountingLabel.h"
#include "ui/label/SHLabelTTFFromTo.h"

namespace SHUI {

// A font label; its count sets the value at each step, so the value follows the number shown.
class SHLabelTTF : public SHCountingLabel<engine::LabelTTF, SHLabelTTFFromTo> {
public:
    static SHLabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                              const engine::Size& dimensions = {},
                              engine::TextHAlignment hAlignment = engine::TextHAlignment::Center,
                              engine::TextVAlignment vAlignment = engine::TextVAlignment::Top);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const engine::Size& dimensions, engine::TextHAlignment hAlignment,
                        engine::TextVAlignment vAlignment);

    // Changes only what is drawn.
    virtual void setDisplayString(const std::string& text);
};

}  // namespace SHUI
