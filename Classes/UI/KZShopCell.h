#pragma once

#include "engine/ui/TableViewCell.h"

namespace engine {
class Menu;
class MenuItemSprite;
class Ref;
class Sprite;
}  // namespace engine
class KZshopCellDelegate;

// One row of the coin shop: a strip with the free-coins offer or the lives trade on it and the
// row's button. Which of the two it shows is chosen by the list; the cell lays itself out
// whenever its size is set.
class KZShopCell : public engine::TableViewCell {
public:
    static KZShopCell* create();
    bool init() override;
    // Not retained.
    virtual KZshopCellDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(KZshopCellDelegate* delegate) { delegate_ = delegate; }
    void setContentSize(const engine::Size& size) override;

    void OnBuy(engine::Ref* sender);

    engine::Sprite* getStrip() const { return strip_; }
    engine::Sprite* getCoinsIcon() const { return coinsIcon_; }
    engine::Sprite* getFreeCoinsCaption() const { return freeCoinsCaption_; }
    engine::MenuItemSprite* getBuyButton() const { return buyButton_; }
    engine::Sprite* getLifeGroup() const { return lifeGroup_; }

    // What the lives row trades: this many lives for this many coins.
    static constexpr unsigned kLivesForSale = 15;
    static constexpr unsigned kLivesPrice = 5000;

private:
    void layout();

    engine::Sprite* strip_ = nullptr;
    engine::Sprite* coinsIcon_ = nullptr;
    engine::Sprite* freeCoinsCaption_ = nullptr;
    engine::MenuItemSprite* buyButton_ = nullptr;
    engine::Menu* buttonMenu_ = nullptr;
    engine::Sprite* lifeGroup_ = nullptr;
    KZshopCellDelegate* delegate_ = nullptr;
};
