#pragma once

#include "ui/label/SHLabelTTF.h"

namespace SHUI {

// A font label for numbers that shortens them to fit maxLength characters (1,234 / 12.3K /
// 4.5M, keeping remainder decimals); maxLength 0 shows them as they are. getString() gives the
// number as set.
class SHLabelTTFFormated : public SHLabelTTF {
public:
    static SHLabelTTFFormated* create(const std::string& text, const std::string& fontName,
                                      float fontSize, const engine::Size& dimensions,
                                      engine::TextHAlignment hAlignment,
                                      engine::TextVAlignment vAlignment, unsigned maxLength,
                                      unsigned remainder);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const engine::Size& dimensions, engine::TextHAlignment hAlignment,
                        engine::TextVAlignment vAlignment, unsigned maxLength, unsigned remainder);

    virtual unsigned getMaxLength() const { return maxLength_; }
    virtual void setMaxLength(unsigned maxLength) { maxLength_ = maxLength; }
    virtual unsigned getRemainder() const { return remainder_; }
    virtual void setRemainder(unsigned remainder) { remainder_ = remainder; }

    void setString(const std::string& text) override;
    const std::string& getString() const override { return rawString_; }
    using SHLabelTTF::setString;
    void setDisplayString(const std::string& text) override;

protected:
    const std::string& countedValue() const override { return rawString_; }
    void setCountedValue(const std::string& text) override { rawString_ = text; }

private:
    using SHLabelTTF::initWithString;

    unsigned maxLength_ = 0;
    unsigned remainder_ = 0;
    std::string rawString_;
};

}  // namespace SHUI
