/*
 * Builds an alert on its panel picture and reports the button that closes it. init() lays out the
 * buttons first, because their height decides how much room the message gets, and then adds the
 * labels. Each button's callback ends in clicked(), which plays the sound, tells the delegate and
 * calls the base class's close(); that in turn posts the exit notification the dialog queue waits
 * for.
 */
#include "ui/dialog/KZDialog.h"

#include <vector>

#include "engine/core/AudioEngine.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "support/layout/SHPlatform.h"
#include "support/locale/SHLanguages.h"
#include "ui/widget/SHSpriteFile.h"

namespace {

constexpr const char* kButtonEffect = "ALL_Btn.wav";
const engine::Color3B kTitleColor{160, 189, 127};
constexpr float kTextWidth = 206.0f;
constexpr float kTextArea = 142.0f;
constexpr float kButtonsY = 14.0f;

// A button of two pictures; the localised variants of the names when asked.
engine::MenuItemSprite* button(const std::string& normal, const std::string& pressed,
                               bool localised, engine::MenuItem::Callback callback) {
    SHLanguages* languages = SHLanguages::curLanguages();
    engine::Sprite* up = SHSpriteFile::create(localised ? languages->valueForFile(normal) : normal);
    engine::Sprite* down =
        SHSpriteFile::create(localised ? languages->valueForFile(pressed) : pressed);
    // A picture that fails to load gives a null button, which init() turns into a failed dialog,
    // so an alert does not appear with a button missing.
    if (!up || !down) {
        return nullptr;
    }
    return engine::MenuItemSprite::create(up, down, nullptr, std::move(callback));
}

}  // namespace

KZDialog* KZDialog::create(const char* title, const std::string& message, unsigned buttons,
                           KZDialogDelegate* delegate) {
    auto* dialog = new KZDialog();
    // init() can fail after the panel or some buttons exist; the half-built dialog is then deleted
    // here and the caller gets null.
    if (!dialog->init(title, message, buttons, delegate)) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool KZDialog::init(const char* title, const std::string& message, unsigned buttons,
                    KZDialogDelegate* delegate) {
    // The base init comes first: it sets up the touch handling and scales the layer to the centre
    // of the device's screen.
    if (!SHUI::SHDialogBase::init()) {
        return false;
    }
    delegate_ = delegate;
    engine::Sprite* panel = SHSpriteFile::create("mesbar.png");
    if (!panel) {
        return false;
    }
    // The middle of the 480 × 320 design area. Positions below are relative to the panel, because
    // the menu and both labels become its children.
    panel->setPosition(240.0f, 160.0f);
    const float width = panel->getContentSize().width;
    const SHPlatform* platform = SHPlatform::sharedPlatform();

    std::vector<engine::MenuItem*> items;
    float buttonHeight = 0.0f;
    // The bits combine: 1 gives a centred OK, 2 gives just the X in the corner, 3 gives OK, Cancel
    // and the X, and 0 leaves the menu empty.
    const bool ok = (buttons & kButtonOK) != 0;
    const bool cancel = (buttons & kButtonCancel) != 0;
    if (ok) {
        // The callbacks capture this without retaining it. The buttons hang under the panel, which
        // becomes a child of this dialog further down.
        engine::MenuItemSprite* item =
            button("ok1.png", "ok2.png", true, [this](engine::Ref* sender) { clickOK(sender); });
        if (!item) {
            return false;
        }
        item->setAnchorPoint({0.5f, 0.0f});
        // Next to Cancel, OK moves to the right half. With a width of 240 and a white space of 10,
        // OK stands at 180 - 10 = 170 and Cancel at 10 + 60 = 70, both 50 from the middle.
        item->setPosition(cancel ? 0.75f * width - platform->getUIWhiteSpace() : 0.5f * width,
                          platform->getUIValue(kButtonsY));
        buttonHeight = item->getContentSize().height;
        items.push_back(item);
    }
    if (cancel) {
        engine::MenuItemSprite* close =
            button("x1.png", "x2.png", false, [this](engine::Ref* sender) { clickCancel(sender); });
        if (!close) {
            return false;
        }
        close->setPosition(platform->getUIValue(230.0f), platform->getUIValue(183.0f));
        items.push_back(close);
        // A Cancel button appears just beside an OK; without one the X alone cancels, buttonHeight
        // stays 0 and the message gets the whole text area.
        if (ok) {
            engine::MenuItemSprite* item =
                button("cancel1.png", "cancel2.png", true,
                       [this](engine::Ref* sender) { clickCancel(sender); });
            if (!item) {
                return false;
            }
            item->setAnchorPoint({0.5f, 0.0f});
            item->setPosition(platform->getUIWhiteSpace() + 0.25f * width,
                              platform->getUIValue(kButtonsY));
            buttonHeight = item->getContentSize().height;
            items.push_back(item);
        }
    }
    engine::Menu* menu = engine::Menu::createWithItems(items);
    if (!menu) {
        return false;
    }
    menu->setPosition(0.0f, 0.0f);
    panel->addChild(menu);

    // The text area is shared between buttons and message. With buttons 40 high the message is 102
    // high and centred at 14 + 51 + 40 = 105, so its top is at 156. The top stays there for other
    // button heights too, just below the title, whose 26 high box around 170 starts at 157.
    const float textHeight = kTextArea - buttonHeight;
    titleLabel_ =
        engine::LabelTTF::create(title ? title : "", "Helvetica-Bold", 19.0f, {kTextWidth, 26.0f},
                                 engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    messageLabel_ =
        engine::LabelTTF::create(message, "Helvetica", 17.0f, {kTextWidth, textHeight},
                                 engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!titleLabel_ || !messageLabel_) {
        return false;
    }
    titleLabel_->setColor(kTitleColor);
    titleLabel_->setAnchorPoint({0.5f, 0.5f});
    titleLabel_->setPosition(width / 2.0f, 170.0f);
    messageLabel_->setAnchorPoint({0.5f, 0.5f});
    messageLabel_->setPosition(width / 2.0f, kButtonsY + textHeight / 2.0f + buttonHeight);
    setPanel(panel);
    addChild(panel);
    panel->addChild(titleLabel_);
    panel->addChild(messageLabel_);
    return true;
}

void KZDialog::clicked(int button) {
    engine::AudioEngine::getInstance().playEffect(kButtonEffect);
    // The delegate is told before close() lowers the queue's count. A dialog it adds to the queue
    // therefore waits until close() brings the count to zero, while one it inserts at index 0
    // comes up over this one.
    if (delegate_) {
        delegate_->dialogWillCloseWithButton(this, button);
    }
    close();
}

void KZDialog::clickOK(engine::Ref* /*sender*/) {
    clicked(kClickedOK);
}

// Both the X and the Cancel button lead here, so the delegate cannot tell them apart.
void KZDialog::clickCancel(engine::Ref* /*sender*/) {
    clicked(kClickedCancel);
}
