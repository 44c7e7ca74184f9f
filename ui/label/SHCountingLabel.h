#pragma once

#include <string>

#include "engine/core/Action.h"
#include "ui/label/SHCountingValue.h"

namespace SHUI {

// A label that keeps the value the program set apart from what it draws, so that a count or a
// format can change the drawing while the program reads back its own value. Base is the engine
// label it draws with, Count the action that rolls its number.
template <typename Base, typename Count>
class SHCountingLabel : public Base {
public:
    // The tag of the counting action, so that a new count replaces a running one.
    static constexpr int tagAction = 1;

    // Sets the value and shows it; nothing when the value is already held.
    void setString(const std::string& text) override {
        if (text == string_) {
            return;
        }
        string_ = text;
        Base::setString(text);
    }
    const std::string& getString() const override { return string_; }
    // Sets the value and counts the shown number to it over seconds (at once for 0).
    virtual void setString(const std::string& text, float seconds) {
        if (text == countedValue()) {
            return;
        }
        if (seconds == 0.0f) {
            setString(text);
            return;
        }
        this->stopActionByTag(tagAction);
        engine::Action* count = Count::create(seconds, SHCountingValue::parse(this->getString()),
                                              SHCountingValue::parse(text));
        count->setTag(tagAction);
        this->runAction(count);
        setCountedValue(text);
    }
    const std::string& getDisplayedString() const { return Base::getString(); }

protected:
    // The value the count is measured against: the logical value here, the raw one when
    // formatted.
    virtual const std::string& countedValue() const { return string_; }
    virtual void setCountedValue(const std::string& text) { string_ = text; }

private:
    std::string string_;
};

}  // namespace SHUI
