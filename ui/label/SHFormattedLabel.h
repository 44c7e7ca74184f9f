#pragma once

#include <string>

#include "support/format/SHFormatter.h"

namespace SHUI {

// A label for numbers that shortens them to fit maxLength characters (1,234 / 12.3K / 4.5M,
// keeping remainder decimals); maxLength 0 shows them as they are. getString() gives the number
// as set. Label is the counting label it draws with.
template <typename Label>
class SHFormattedLabel : public Label {
public:
    virtual unsigned getMaxLength() const { return maxLength_; }
    virtual void setMaxLength(unsigned maxLength) { maxLength_ = maxLength; }
    virtual unsigned getRemainder() const { return remainder_; }
    virtual void setRemainder(unsigned remainder) { remainder_ = remainder; }

    void setString(const std::string& text) override {
        if (text == rawString_) {
            return;
        }
        rawString_ = text;
        setDisplayString(text);
    }
    const std::string& getString() const override { return rawString_; }
    using Label::setString;
    void setDisplayString(const std::string& text) override {
        if (this->getDisplayedString() == text) {
            return;
        }
        Label::setString(maxLength_ == 0 ? text
                                         : SHSupports::SHFormatter::formatDigitalsWithMaxLength(
                                               text, static_cast<int>(maxLength_),
                                               static_cast<int>(remainder_)));
    }

protected:
    const std::string& countedValue() const override { return rawString_; }
    void setCountedValue(const std::string& text) override { rawString_ = text; }

private:
    unsigned maxLength_ = 0;
    unsigned remainder_ = 0;
    std::string rawString_;
};

}  // namespace SHUI
