#include "Classes/UI/KZNoMoreLifeDlg.h"

#include <cstdio>

#include "Classes/UI/KZScreenParts.h"
#include "Classes/UI/KZShopCell.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Menu.h"
#include "server/BKDataShare.h"
#include "support/layout/SHPlatform.h"
#include "support/locale/SHLanguages.h"
#include "ui/widget/BRUtility.h"
#include "ui/widget/SHSpriteFile.h"

namespace {

const char* const kCountdownKey = "KZNoMoreLifeDlg::updateCountdown";

std::string text(const char* key) {
    return SHLanguages::curLanguages()->valueForString(key);
}

engine::LabelTTF* boxLabel(const std::string& shown, float size, float width, float height) {
    return engine::LabelTTF::create(shown, "Helvetica-Bold", size, {width, height},
                                    engine::TextHAlignment::Center, engine::TextVAlignment::Center);
}

std::string countdownText() {
    return text("Next Life") + "  " +
           BKDataShare::formatlastTime(BKDataShare::shareData()->getLastTimeOfLifeCountdown());
}

}  // namespace

KZNoMoreLifeDlg* KZNoMoreLifeDlg::create() {
    return engine::createAutoreleased<KZNoMoreLifeDlg>();
}

bool KZNoMoreLifeDlg::init() {
    if (!SHUI::SHDialogBase::init()) {
        return false;
    }
    const SHPlatform* platform = SHPlatform::sharedPlatform();
    const auto u = [platform](float value) { return platform->getUIValue(value); };
    const engine::Size device = platform->getDeviceSize();
    const float cx = device.width / 2.0f;
    const float cy = device.height / 2.0f;
    const bool livesLeft = BKDataShare::shareData()->lives() > 0;

    engine::Sprite* background = SHSpriteFile::create("shoufabar1.png");
    picture_ =
        SHSpriteFile::create(KZScreenParts::localised(livesLeft ? "getmore.png" : "nomore.png"));
    engine::Sprite* heart = SHSpriteFile::create("licon.png");
    engine::MenuItemSprite* shop = KZScreenParts::localisedButton(
        "lf1.png", "lf2.png", [this](engine::Ref* sender) { OnLife(sender); });
    engine::MenuItemSprite* close =
        KZScreenParts::button("x1.png", "x2.png", [this](engine::Ref* sender) { OnClose(sender); });
    if (!background || !picture_ || !heart || !shop || !close) {
        return false;
    }
    background->setPosition(cx, cy);
    addChild(background);
    setPanel(background);
    picture_->setPosition(cx + u(3.0f), cy + u(97.0f));
    addChild(picture_);
    heart->setPosition(cx, cy + u(63.0f));
    addChild(heart);

    messageLabel_ = boxLabel(
        text("You can ask your friends for extra lives or buy a full set instantly to continue "
             "playing."),
        u(12.0f), u(200.0f), u(60.0f));
    messageLabel_->setColor({255, 255, 255});
    messageLabel_->setPosition(cx, cy + u(20.0f));
    addChild(messageLabel_);
    countdownLabel_ = boxLabel(countdownText(), u(16.0f), u(200.0f), u(50.0f));
    countdownLabel_->setColor({255, 255, 255});
    countdownLabel_->setPosition(cx, cy - u(30.0f));
    addChild(countdownLabel_);

    shop->setPosition(cx + u(55.0f), cy - u(80.0f));
    const engine::Size panel = background->getContentSize();
    close->setAnchorPoint({1.0f, 1.0f});
    close->setPosition(cx + panel.width / 2.0f + u(10.0f), cy + panel.height / 2.0f + u(10.0f));
    addChild(KZScreenParts::menuAtOrigin({shop, close}));
    char lives[16];
    std::snprintf(lives, sizeof lives, "+%u", KZShopCell::kLivesForSale);
    engine::LabelTTF* shopLabel = boxLabel(lives, u(16.0f), u(200.0f), u(50.0f));
    shopLabel->setColor({0, 0, 0});
    shopLabel->setPosition(cx + u(63.0f), cy - u(80.0f));
    addChild(shopLabel);

    if (livesLeft) {
        showLivesLeft();
    } else {
        schedule([this](float seconds) { updateCountdown(seconds); }, kCountdownKey,
                 kCountdownSeconds);
    }
    return true;
}

void KZNoMoreLifeDlg::showLivesLeft() {
    const engine::Size device = SHPlatform::sharedPlatform()->getDeviceSize();
    countdownLabel_->setVisible(false);
    messageLabel_->setPosition(device.width / 2.0f, device.height / 2.0f);
}

void KZNoMoreLifeDlg::updateCountdown(float /*seconds*/) {
    countdownLabel_->setString(countdownText());
    if (BKDataShare::shareData()->lives() >= 1) {
        showLivesLeft();
        if (engine::Texture2D* texture =
                SHSpriteFile::texture(KZScreenParts::localised("getmore.png"))) {
            picture_->setTexture(texture);
        }
    }
}

void KZNoMoreLifeDlg::OnLife(engine::Ref* /*sender*/) {
    KZScreenParts::playClick();
    BRUtility::popShop();
}

void KZNoMoreLifeDlg::OnClose(engine::Ref* /*sender*/) {
    KZScreenParts::playClick();
    BRUtility::hideActivity();
    close();
}
