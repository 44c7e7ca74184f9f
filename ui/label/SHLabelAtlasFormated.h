#pragma once

#include "ui/label/SHLabelAtlas.h"

namespace SHUI {

// An atlas label for numbers that shortens them to fit maxLength characters, as
// SHLabelTTFFormated does; getString() gives the number as set.
class SHLabelAtlasFormated : public SHLabelAtlas {
public:
    static SHLabelAtlasFormated* create(const std::string& text, const std::string& charMap,
                                        const std::string& imageFile, unsigned maxLength,
                                        unsigned remainder, unsigned cellWidth = 0,
                                        unsigned cellHeight = 0);
    bool initWithString(const std::string& text, const std::string& charMap,
                        const std::string& imageFile, unsigned maxLength, unsigned remainder,
                        unsigned cellWidth, unsigned cellHeight);

    virtual unsigned getMaxLength() const { return maxLength_; }
    virtual void setMaxLength(unsigned maxLength) { maxLength_ = maxLength; }
    virtual unsigned getRemainder() const { return remainder_; }
    virtual void setRemainder(unsigned remainder) { remainder_ = remainder; }

    void setString(const std::string& text) override;
    const std::string& getString() const override { return rawString_; }
    using SHLabelAtlas::setString;
    void setDisplayString(const std::string& text) override;

protected:
    const std::string& countedValue() const override { return rawString_; }
    void setCountedValue(const std::string& text) override { rawString_ = text; }

private:
    using SHLabelAtlas::initWithString;

    unsigned maxLength_ = 0;
    unsigned remainder_ = 0;
    std::string rawString_;
};

}  // namespace SHUI
