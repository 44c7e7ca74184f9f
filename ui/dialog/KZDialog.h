#pragma once

#include <string>

#include "engine/ui/LabelTTF.h"
#include "ui/dialog/KZDialogDelegate.h"
#include "ui/dialog/SHDialogBase.h"

// The game's alert box: a title, a message and OK and/or Cancel on the "mesbar.png" panel.
class KZDialog : public SHUI::SHDialogBase {
public:
    // Bits of the button set.
    static constexpr unsigned kButtonOK = 1;
    static constexpr unsigned kButtonCancel = 2;
    // What the delegate hears.
    static constexpr int kClickedOK = 1;
    static constexpr int kClickedCancel = 2;

    // A null title shows empty; the delegate may be null and is not retained. Null when a
    // picture of the panel or its buttons cannot be loaded.
    static KZDialog* create(const char* title, const std::string& message, unsigned buttons,
                            KZDialogDelegate* delegate);
    bool init(const char* title, const std::string& message, unsigned buttons,
              KZDialogDelegate* delegate);

    virtual KZDialogDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(KZDialogDelegate* delegate) { delegate_ = delegate; }

    void clickOK(engine::Ref* sender);
    void clickCancel(engine::Ref* sender);

    engine::LabelTTF* getTitleLabel() const { return titleLabel_; }
    engine::LabelTTF* getMessageLabel() const { return messageLabel_; }

private:
    using SHUI::SHDialogBase::init;
    void clicked(int button);

    engine::LabelTTF* titleLabel_ = nullptr;
    engine::LabelTTF* messageLabel_ = nullptr;
    KZDialogDelegate* delegate_ = nullptr;
};
