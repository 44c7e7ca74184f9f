/*
 * Builds the two-column upgrade dialog and sells the next grade. initWithLevels lays out the board
 * once, then updateUI fills pictures and labels from the stored grade, and does so again after
 * each purchase. Grade and coins are not cached here: each step makes a fresh KZWeaponGrades,
 * which reads the saved grade, and asks for the coins anew. While the dialog is on stage a timer
 * repeats updateUIState, so the upgrade button follows coins changed elsewhere. A purchase stores
 * the coins and the grade, redraws, and then tells the delegate.
 */
#include "Classes/UI/KZUpgradeWeapon.h"

#include <vector>

#include "Classes/UI/KZScreenParts.h"
#include "Classes/UI/KZUpgradeWeaponDelegate.h"
#include "Classes/UI/KZWeaponGrades.h"
#include "engine/base/Array.h"
#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/Assert.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrame.h"
#include "engine/ui/Menu.h"
#include "server/BKDataShare.h"
#include "support/layout/SHPlatform.h"
#include "ui/label/QBImageLabelSprite.h"
#include "ui/widget/BRUtility.h"
#include "ui/widget/SHSpriteFile.h"

namespace {

constexpr float kGlyphSpacing = -5.0f;
constexpr int kCoinFrames = 8;
constexpr float kCoinFrameSeconds = 0.1f;
const char* const kStateKey = "KZUpgradeWeapon::updateUIState";

// Takes jb01.png to jb08.png in order, each frame covering its whole texture. A picture that does
// not load is left out, which shortens the loop instead of putting a null frame into it.
engine::Animation* coinAnimation() {
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 1; i <= kCoinFrames; ++i) {
        if (engine::Texture2D* texture =
                SHSpriteFile::texture("jb0" + std::to_string(i) + ".png")) {
            const engine::Rect whole(0.0f, 0.0f, static_cast<float>(texture->getPixelsWide()),
                                     static_cast<float>(texture->getPixelsHigh()));
            frames.push_back(engine::SpriteFrame::create(texture, whole));
        }
    }
    return engine::Animation::create(frames, kCoinFrameSeconds);
}

// Accepts a null label because buildSide makes no ammunition label for the knife or for unlimited
// ammunition, while updateUI passes its labels without checking.
void showText(QBImageLabelSprite* label, const std::string& text) {
    if (label) {
        label->setTextWithSpace(text, kGlyphSpacing, QBImageLabelSpriteFileTypeImage);
    }
}

}  // namespace

KZUpgradeWeapon* KZUpgradeWeapon::create(engine::Array* levels, KZTypeWeapon kind,
                                         KZUpgradeWeaponDelegate* delegate) {
    auto* dialog = new KZUpgradeWeapon();
    if (!dialog->initWithLevels(levels, kind, delegate)) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool KZUpgradeWeapon::initWithLevels(engine::Array* levels, KZTypeWeapon kind,
                                     KZUpgradeWeaponDelegate* delegate) {
    // An empty array is refused here, since both columns and the price need at least one row.
    if (!levels || levels->count() == 0 || !SHUI::SHDialogBase::init()) {
        return false;
    }
    currentKind_ = kind;
    delegate_ = delegate;
    // Must come before buildSide and updateUI, which read the rows from allLevels_ rather than
    // from the argument. The member also retains the array for as long as the dialog lives.
    setAllLevels(levels);
    const engine::Size device = SHPlatform::sharedPlatform()->getDeviceSize();
    upgradeBoard_ = SHSpriteFile::create("tcmb.png");
    if (!upgradeBoard_) {
        return false;
    }
    upgradeBoard_->setPosition(device.width / 2.0f, device.height / 2.0f);
    addChild(upgradeBoard_);
    setPanel(upgradeBoard_);

    engine::MenuItemSprite* close = KZScreenParts::button(
        "x1.png", "x2.png", [this](engine::Ref* sender) { clickClose(sender); });
    engine::MenuItemSprite* buy = KZScreenParts::localisedButton(
        "buy1.png", "buy2.png", [this](engine::Ref* sender) { clickBuy(sender); });
    upgradeItem_ = KZScreenParts::localisedButton(
        "up1.png", "up2.png", [this](engine::Ref* sender) { clickUpgrade(sender); }, "up3.png");
    if (!close || !buy || !upgradeItem_) {
        return false;
    }
    close->setPosition(400.0f, 240.0f);
    buy->setAnchorPoint({0.0f, 0.5f});
    buy->setPosition(222.0f, 104.0f);
    upgradeItem_->setAnchorPoint({1.0f, 0.5f});
    upgradeItem_->setPosition(402.0f, 104.0f);
    upgradeBoard_->addChild(KZScreenParts::menuAtOrigin({close, buy, upgradeItem_}));

    engine::Sprite* coin = SHSpriteFile::create("jb01.png");
    if (!coin) {
        return false;
    }
    coin->setPosition(108.0f, 104.0f);
    upgradeBoard_->addChild(coin);
    coin->runAction(engine::RepeatForever::create(engine::Animate::create(coinAnimation())));

    const KZWeaponGrades grades(levels, kind);
    updateUIState(0.0f);
    // At the top grade nextGrade returns the grade itself, so both columns show the same row: with
    // 5 rows and a stored grade of 4, each side reads LV-5.
    if (!buildSide(grades.nextGrade(), {314.0f, 222.0f}, {274.0f, 182.0f}, &nextPicture_,
                   &nextDamageLabel_, &nextAmmoLabel_) ||
        !buildSide(grades.grade(), {164.0f, 222.0f}, {124.0f, 182.0f}, &currentPicture_,
                   &currentDamageLabel_, &currentAmmoLabel_)) {
        return false;
    }
    priceLabel_ = glyphLabel(1.0f, {0.0f, 0.5f});
    // Starts 10 points right of the coin's edge: a coin 30 wide at x 108 puts the text at 108 + 15
    // + 10 = 133.
    priceLabel_->setPosition(coin->getPositionX() + 0.5f * coin->getContentSize().width + 10.0f,
                             coin->getPositionY());
    nextLevelLabel_ = BRUtility::font_level();
    nextLevelLabel_->setScale(0.6f);
    nextLevelLabel_->setAnchorPoint({0.0f, 1.0f});
    nextLevelLabel_->setPosition(276.0f, 260.0f);
    upgradeBoard_->addChild(nextLevelLabel_);
    currentLevelLabel_ = BRUtility::font_level();
    currentLevelLabel_->setScale(0.6f);
    currentLevelLabel_->setAnchorPoint({0.0f, 1.0f});
    currentLevelLabel_->setPosition(126.0f, 260.0f);
    upgradeBoard_->addChild(currentLevelLabel_);
    updateUI();
    return true;
}

// The board must exist already, as the label is added to it. The caller sets the position.
QBImageLabelSprite* KZUpgradeWeapon::glyphLabel(float scale, const engine::Point& anchor) {
    QBImageLabelSprite* label = BRUtility::font_Coin();
    label->setScale(scale);
    label->setAnchorPoint(anchor);
    upgradeBoard_->addChild(label);
    return label;
}

// Builds one column and returns its changing parts through the pointers, so that updateUI can
// refill them later. The power argument is the top left corner of the power icon, and everything
// below the picture is placed from it. ammoLabel is written only when the row has an ammunition
// count; otherwise the member keeps its null.
bool KZUpgradeWeapon::buildSide(int grade, const engine::Point& picture, const engine::Point& power,
                                engine::Sprite** pictureSprite, QBImageLabelSprite** damageLabel,
                                QBImageLabelSprite** ammoLabel) {
    const KZWeaponGrades grades(allLevels_.get(), currentKind_);
    *pictureSprite = SHSpriteFile::create(grades.text(grade, "UpGrade_image"));
    engine::Sprite* powerIcon = SHSpriteFile::create("weili.png");
    if (!*pictureSprite || !powerIcon) {
        return false;
    }
    (*pictureSprite)->setPosition(picture);
    upgradeBoard_->addChild(*pictureSprite);
    powerIcon->setAnchorPoint({0.0f, 1.0f});
    powerIcon->setPosition(power);
    upgradeBoard_->addChild(powerIcon);
    const engine::Size powerSize = powerIcon->getContentSize();
    *damageLabel = glyphLabel(0.6f, {0.0f, 0.5f});
    (*damageLabel)->setPosition(power.x + powerSize.width, power.y - 0.5f * powerSize.height);

    if (currentKind_ == KZTypeWeaponKnife) {
        return true;
    }
    engine::Sprite* ammoIcon = SHSpriteFile::create("zidan.png");
    if (!ammoIcon) {
        return false;
    }
    ammoIcon->setAnchorPoint({0.0f, 1.0f});
    // The second icon is pulled up by 10 to sit closer to the first: with power.y 182 and a power
    // icon 40 high, its top is at 182 - 40 + 10 = 152.
    ammoIcon->setPosition(power.x, power.y - powerSize.height + 10.0f);
    upgradeBoard_->addChild(ammoIcon);
    const engine::Size ammoSize = ammoIcon->getContentSize();
    const engine::Point beside(ammoIcon->getPositionX() + ammoSize.width,
                               ammoIcon->getPositionY() - 0.5f * ammoSize.height);
    // An empty text means that the row has no count, which stands for unlimited ammunition. This
    // choice is made once, from the row shown when the dialog is built; updateUI changes texts but
    // does not swap the picture for a label.
    if (!grades.text(grade, "bullet_count").empty()) {
        *ammoLabel = glyphLabel(0.6f, {0.0f, 0.5f});
        (*ammoLabel)->setPosition(beside);
        return true;
    }
    engine::Sprite* unlimited = SHSpriteFile::create("wuqiong.png");
    if (!unlimited) {
        return false;
    }
    unlimited->setScale(0.6f);
    unlimited->setPosition(beside);
    upgradeBoard_->addChild(unlimited);
    return true;
}

// Needs the pictures and the upgrade button to exist, so initWithLevels calls it last. A texture
// that cannot be loaded leaves the former picture in place.
void KZUpgradeWeapon::updateUI() {
    const KZWeaponGrades grades(allLevels_.get(), currentKind_);
    updateUIState(0.0f);
    const int next = grades.nextGrade();
    if (engine::Texture2D* texture = SHSpriteFile::texture(grades.text(next, "UpGrade_image"))) {
        nextPicture_->setTexture(texture);
    }
    if (engine::Texture2D* texture =
            SHSpriteFile::texture(grades.text(grades.grade(), "UpGrade_image"))) {
        currentPicture_->setTexture(texture);
    }
    showText(priceLabel_, std::to_string(grades.price()));
    showText(nextDamageLabel_, grades.text(next, "damage"));
    showText(currentDamageLabel_, grades.text(grades.grade(), "damage"));
    showText(nextAmmoLabel_, grades.text(next, "bullet_count"));
    showText(currentAmmoLabel_, grades.text(grades.grade(), "bullet_count"));
    // Grades count from 0 and are shown from 1.
    showText(nextLevelLabel_, "LV-" + std::to_string(next + 1));
    showText(currentLevelLabel_, "LV-" + std::to_string(grades.grade() + 1));
}

void KZUpgradeWeapon::updateUIState(float /*seconds*/) {
    const KZWeaponGrades grades(allLevels_.get(), currentKind_);
    // Both conditions are needed: at the top grade price() still returns the last row's cost,
    // which the coins may well cover.
    upgradeItem_->setEnabled(grades.canUpgrade() &&
                             KZWeaponGrades::storedCoins() >= grades.price());
}

void KZUpgradeWeapon::onEnter() {
    SHUI::SHDialogBase::onEnter();
    // The key ties this timer to the unschedule in onExit, so the callback, which captures this,
    // runs only between entering and leaving the stage.
    schedule([this](float seconds) { updateUIState(seconds); }, kStateKey, kStateSeconds);
}

void KZUpgradeWeapon::onExit() {
    unschedule(kStateKey);
    SHUI::SHDialogBase::onExit();
}

void KZUpgradeWeapon::clickClose(engine::Ref* /*sender*/) {
    KZScreenParts::playClick();
    close();
}

// The dialog stays open under the shop, and the timer picks up coins gained there without any
// message from the shop.
void KZUpgradeWeapon::clickBuy(engine::Ref* /*sender*/) {
    KZScreenParts::playClick();
    BRUtility::popShop();
}

void KZUpgradeWeapon::clickUpgrade(engine::Ref* /*sender*/) {
    KZScreenParts::playClick();
    // Grade and coins are read again at the click, because the button's state can be up to one
    // timer step old.
    const KZWeaponGrades grades(allLevels_.get(), currentKind_);
    const unsigned coins = KZWeaponGrades::storedCoins();
    // The button is live only when the coins cover the next grade; should it ever not be,
    // the grade is not given away and the coins do not go below zero.
    if (!ENGINE_ASSERT(grades.canUpgrade() && coins >= grades.price())) {
        return;
    }
    // The subtraction is unsigned and relies on the check above: 700 coins at a price of 500 leave
    // 200, whereas too few coins would wrap to a huge number.
    KZWeaponGrades::storeCoins(coins - grades.price());
    BKDataShare::shareData()->updateGameData();
    // grades still holds the grade read before the purchase, so + 1 is the row just paid for.
    KZWeaponGrades::storeGrade(currentKind_, grades.grade() + 1);
    // Reads the stored grade afresh, so the bought grade moves to the current column and the one
    // after it, if there is one, becomes the offer.
    updateUI();
    updateUIState(0.0f);
    // Told last, when the new grade is already stored, since a delegate may redraw from the stored
    // values.
    if (delegate_) {
        delegate_->upgradeDidFinished(this);
    }
}
