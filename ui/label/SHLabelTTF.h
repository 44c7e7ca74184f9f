#pragma once

#include <string>

#include "engine/ui/LabelTTF.h"

namespace SHUI {

// A font label that keeps the value the program set apart from what it draws, so that a count
// or a format can change the drawing while the program reads back its own value.
class SHLabelTTF : public engine::LabelTTF {
public:
    // The tag of the counting action, so that a new count replaces a running one.
    static constexpr int tagAction = 1;

    static SHLabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                              const engine::Size& dimensions = {},
                              engine::TextHAlignment hAlignment = engine::TextHAlignment::Center,
                              engine::TextVAlignment vAlignment = engine::TextVAlignment::Top);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const engine::Size& dimensions, engine::TextHAlignment hAlignment,
                        engine::TextVAlignment vAlignment);

    // Sets the value and shows it; nothing when the value is already held.
    void setString(const std::string& text) override;
    const std::string& getString() const override { return string_; }
    // Sets the value and counts the shown number to it over seconds (at once for 0).
    virtual void setString(const std::string& text, float seconds);
    // Changes only what is drawn.
    virtual void setDisplayString(const std::string& text);
    const std::string& getDisplayedString() const { return engine::LabelTTF::getString(); }

protected:
    // The value the count is measured against: the logical value here, the raw one when
    // formatted.
    virtual const std::string& countedValue() const { return string_; }
    virtual void setCountedValue(const std::string& text) { string_ = text; }

private:
    std::string string_;
};

}  // namespace SHUI
