#pragma once

#include "ui/dialog/SHDialogBase.h"

namespace engine {
class LabelTTF;
class Ref;
class Sprite;
}  // namespace engine

// Shown when a level is started without lives, or from the lobby's lives button: the time to
// the next life while none is left, and the coin shop's lives. The picture and the countdown
// follow the refill tick, so a life that arrives while the dialog is up shows at once.
class KZNoMoreLifeDlg : public SHUI::SHDialogBase {
public:
    static KZNoMoreLifeDlg* create();
    bool init() override;

    void OnLife(engine::Ref* sender);
    void OnClose(engine::Ref* sender);
    void updateCountdown(float seconds);

    engine::LabelTTF* getCountdownLabel() const { return countdownLabel_; }
    engine::LabelTTF* getMessageLabel() const { return messageLabel_; }
    engine::Sprite* getPicture() const { return picture_; }

    static constexpr float kCountdownSeconds = 1.0f;

private:
    using SHUI::SHDialogBase::initWithColor;
    void showLivesLeft();

    engine::LabelTTF* countdownLabel_ = nullptr;
    engine::LabelTTF* messageLabel_ = nullptr;
    engine::Sprite* picture_ = nullptr;
};
