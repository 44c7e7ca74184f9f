/*
 * Builds both versions of a shop row at once, the free-coins offer and the lives trade, and leaves
 * it to the list to show one of them. layout() places the parts again each time the cell's size is
 * set, and a tap on the button goes through OnBuy() to the delegate, which does the actual trade.
 */
#include "Classes/UI/KZShopCell.h"

#include <cstdio>

#include "Classes/UI/KZScreenParts.h"
#include "Classes/UI/KZshopCellDelegate.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Menu.h"
#include "support/format/SHFormatter.h"
#include "ui/widget/SHSpriteFile.h"

KZShopCell* KZShopCell::create() {
    return engine::createAutoreleased<KZShopCell>();
}

bool KZShopCell::init() {
    if (!engine::TableViewCell::init()) {
        return false;
    }
    strip_ = SHSpriteFile::create("shoptiao.png");
    coinsIcon_ = SHSpriteFile::create("bigcoins.png");
    freeCoinsCaption_ = SHSpriteFile::create(KZScreenParts::localised("getc.png"));
    buyButton_ = KZScreenParts::localisedButton("buy1.png", "buy2.png",
                                                [this](engine::Ref* sender) { OnBuy(sender); });
    lifeGroup_ = SHSpriteFile::create("life1.png");
    engine::Sprite* priceCoins = SHSpriteFile::create("bigcoins.png");
    // Past this check all parts exist, which is why layout() needs to test only strip_.
    if (!strip_ || !coinsIcon_ || !freeCoinsCaption_ || !buyButton_ || !lifeGroup_ || !priceCoins) {
        return false;
    }
    strip_->setAnchorPoint({0.5f, 0.5f});
    addChild(strip_);
    addChild(coinsIcon_);
    freeCoinsCaption_->setVisible(false);
    addChild(freeCoinsCaption_);
    buyButton_->setAnchorPoint({0.5f, 0.5f});
    buttonMenu_ = KZScreenParts::menuAtOrigin({buyButton_});
    addChild(buttonMenu_, 5);

    char count[16];
    // With 15 lives on sale the label reads "x15".
    std::snprintf(count, sizeof count, "x%u", kLivesForSale);
    engine::LabelTTF* lives =
        engine::LabelTTF::create(count, "Helvetica-Bold", 18.0f, {50.0f, 30.0f},
                                 engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    lives->setPosition(47.0f, 14.0f);
    // The count, the coin picture and the price are children of the life group, so hiding or
    // moving the group takes them along.
    lifeGroup_->addChild(lives);
    priceCoins->setPosition(228.0f, 14.0f);
    lifeGroup_->addChild(priceCoins);
    const std::string price = std::to_string(kLivesPrice);
    engine::LabelTTF* priceLabel =
        engine::LabelTTF::create(price, "Helvetica-Bold", 18.0f, {80.0f, 30.0f},
                                 engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    // Replaces the plain digits the label was created with by the formatted price.
    priceLabel->setString(SHSupports::SHFormatter::formatDigitalsWithMaxLength(price, 7, 0));
    priceLabel->setPosition(282.0f, 14.0f);
    lifeGroup_->addChild(priceLabel);
    addChild(lifeGroup_);
    // A size set before the parts existed placed nothing, so they are placed now.
    layout();
    return true;
}

void KZShopCell::setContentSize(const engine::Size& size) {
    engine::TableViewCell::setContentSize(size);
    layout();
}

void KZShopCell::layout() {
    // setContentSize() can run before init() has made the parts; there is nothing to place then.
    if (!strip_) {
        return;
    }
    const engine::Size size = getContentSize();
    // Only the strip follows the cell's size, 43 units left of the middle: a cell 480 wide puts it
    // at x = 197. The other parts have fixed places.
    strip_->setPosition(size.width / 2.0f - 43.0f, size.height / 2.0f);
    buyButton_->setPosition(363.0f, 18.0f);
    coinsIcon_->setPosition(32.0f, 18.0f);
    freeCoinsCaption_->setPosition(170.0f, 18.0f);
    lifeGroup_->setPosition(32.0f, 18.0f);
}

void KZShopCell::OnBuy(engine::Ref* sender) {
    KZScreenParts::playClick();
    // The button itself is passed on, so the delegate can read the row index it carries. Without a
    // delegate the tap only clicks.
    if (delegate_) {
        delegate_->OnBuyCoin(sender);
    }
}
