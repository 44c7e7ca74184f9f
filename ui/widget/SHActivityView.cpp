/*
 * Builds a backdrop with an endlessly repeating spinner, a caption below it and a separate label
 * for the dots. init sets up all three parts and starts the timer that drives countDots. The modal
 * flag decides both the backdrop's colour and the touch priority.
 */
#include "ui/widget/SHActivityView.h"

#include <vector>

#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/SpriteFrame.h"
#include "ui/widget/SHSpriteFile.h"

namespace {

constexpr const char* kFont = "Helvetica-Bold";
constexpr float kFontSize = 18.0f;
// Indexed by dotsCount_, so its length must match the modulus in countDots.
constexpr const char* kDots[] = {"", " .", " . .", " . . ."};

std::string spinnerImage(int index) {
    return "gt_zr" + std::to_string(index) + ".png";
}

// The spinner's pictures from 12 down to 1.
engine::Animation* spinnerAnimation() {
    std::vector<engine::SpriteFrame*> frames;
    for (int i = SHActivityView::kSpinnerFrames; i >= 1; --i) {
        engine::Texture2D* texture = SHSpriteFile::texture(spinnerImage(i));
        // A picture that cannot be loaded is left out, which makes the cycle shorter.
        if (texture) {
            const engine::Rect whole(0.0f, 0.0f, static_cast<float>(texture->getPixelsWide()),
                                     static_cast<float>(texture->getPixelsHigh()));
            frames.push_back(engine::SpriteFrame::create(texture, whole));
        }
    }
    return engine::Animation::create(frames, SHActivityView::kFrameSeconds);
}

}  // namespace

SHActivityView* SHActivityView::create(bool modal, const std::string& text) {
    auto* view = new SHActivityView();
    if (!view->init(modal, text)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool SHActivityView::init(bool modal, const std::string& text) {
    if (!initWithColor(modal ? kDimmed : engine::Color4B(0, 0, 0, 0))) {
        return false;
    }
    setHandlerPriority(modal ? SHUI::kModalTouchPriority : 0);

    // Starts on picture 12, the same one the animation begins with.
    spinner_ = SHSpriteFile::create(spinnerImage(kSpinnerFrames));
    textLabel_ = engine::LabelTTF::create(text, kFont, kFontSize);
    dotsLabel_ = engine::LabelTTF::create("", kFont, kFontSize);
    if (!spinner_ || !textLabel_ || !dotsLabel_) {
        return false;
    }
    const engine::Size& view = getContentSize();
    spinner_->setPosition(view.width / 2.0f, view.height / 2.0f);
    addChild(spinner_, 1);
    spinner_->runAction(engine::RepeatForever::create(engine::Animate::create(spinnerAnimation())));

    textLabel_->setPosition(spinner_->getPositionX(), spinner_->getPositionY() - 40.0f);
    addChild(textLabel_);
    // Anchored at its left edge so that added dots grow to the right and the caption stays still.
    // For a caption 100 wide centred at x = 320 the dots begin at 370.
    dotsLabel_->setAnchorPoint({0.0f, 0.5f});
    dotsLabel_->setPosition(textLabel_->getPositionX() + textLabel_->getContentSize().width / 2.0f,
                            textLabel_->getPositionY());
    addChild(dotsLabel_);
    // Without a caption no timer is started, and the dots label stays empty.
    if (!text.empty()) {
        schedule([this](float) { countDots(); }, "SHActivityView::dots", kDotsSeconds);
    }
    return true;
}

void SHActivityView::countDots() {
    // Runs 1, 2, 3, 0 and round again, so a full cycle takes four ticks of half a second, two
    // seconds in all.
    dotsCount_ = (dotsCount_ + 1) % 4;
    dotsLabel_->setString(kDots[dotsCount_]);
}

void SHActivityView::setOpacity(std::uint8_t opacity) {
    SHUI::SHPopLayerColorBase::setOpacity(opacity);
    for (engine::Node* part :
         {static_cast<engine::Node*>(spinner_), static_cast<engine::Node*>(textLabel_),
          static_cast<engine::Node*>(dotsLabel_)}) {
        // The parts are null until init has made them; a call before that changes only the
        // backdrop.
        if (part) {
            part->setVisible(opacity != 0);
        }
    }
}
