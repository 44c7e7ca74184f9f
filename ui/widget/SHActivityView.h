#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "ui/dialog/SHPopLayerColorBase.h"

// The waiting indicator shown during network work: a spinning picture with a text and dots
// that count while it waits. A modal view dims the screen and blocks every touch, menus
// included; one that is not modal is transparent and lets the menus (at −128) work while
// blocking every other touch handler.
class SHActivityView : public SHUI::SHPopLayerColorBase {
public:
    static SHActivityView* create(bool modal, const std::string& text);
    bool init(bool modal, const std::string& text);

    // The backdrop's opacity; the spinner and the texts are shown exactly while it is not 0.
    void setOpacity(std::uint8_t opacity) override;

    engine::Sprite* getSpinner() const { return spinner_; }
    engine::LabelTTF* getTextLabel() const { return textLabel_; }
    engine::LabelTTF* getDotsLabel() const { return dotsLabel_; }

    static constexpr float kFrameSeconds = 0.08f;
    static constexpr float kDotsSeconds = 0.5f;
    static constexpr int kSpinnerFrames = 12;

private:
    using SHUI::SHPopLayerColorBase::init;
    void countDots();

    engine::Sprite* spinner_ = nullptr;
    engine::LabelTTF* dotsLabel_ = nullptr;
    engine::LabelTTF* textLabel_ = nullptr;
    int dotsCount_ = 0;
};
