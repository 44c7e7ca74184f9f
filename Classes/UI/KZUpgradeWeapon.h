#pragma once

#include "Classes/KZTypeWeapon.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "ui/dialog/SHDialogBase.h"

namespace engine {
class Array;
class MenuItemSprite;
class Ref;
class Sprite;
}  // namespace engine
class KZUpgradeWeaponDelegate;
class QBImageLabelSprite;

// One weapon side by side at its grade and at the next — picture, damage, ammunition, grade —
// with the price of the next grade, bought for coins with the upgrade button. The button is
// live only while a next grade exists and the coins cover it, and follows the coins every
// 0.1 s, so coins bought in the shop meanwhile enable it at once.
class KZUpgradeWeapon : public SHUI::SHDialogBase {
public:
    // levels is the weapon's array of the rating file; the delegate is not retained.
    static KZUpgradeWeapon* create(engine::Array* levels, KZTypeWeapon kind,
                                   KZUpgradeWeaponDelegate* delegate);
    bool initWithLevels(engine::Array* levels, KZTypeWeapon kind,
                        KZUpgradeWeaponDelegate* delegate);

    virtual engine::Array* getAllLevels() const { return allLevels_.get(); }
    virtual void setAllLevels(engine::Array* levels) { allLevels_ = levels; }
    virtual KZTypeWeapon getCurrentKind() const { return currentKind_; }
    virtual KZUpgradeWeaponDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(KZUpgradeWeaponDelegate* delegate) { delegate_ = delegate; }

    void clickClose(engine::Ref* sender);
    void clickBuy(engine::Ref* sender);
    void clickUpgrade(engine::Ref* sender);
    void updateUI();
    void updateUIState(float seconds);

    void onEnter() override;
    void onExit() override;

    engine::MenuItemSprite* getUpgradeItem() const { return upgradeItem_; }
    QBImageLabelSprite* getPriceLabel() const { return priceLabel_; }
    QBImageLabelSprite* getCurrentLevelLabel() const { return currentLevelLabel_; }
    QBImageLabelSprite* getNextLevelLabel() const { return nextLevelLabel_; }
    QBImageLabelSprite* getCurrentDamageLabel() const { return currentDamageLabel_; }
    QBImageLabelSprite* getNextDamageLabel() const { return nextDamageLabel_; }
    // Null for the knife, and for a row without an ammunition count (the unlimited picture).
    QBImageLabelSprite* getCurrentAmmoLabel() const { return currentAmmoLabel_; }
    QBImageLabelSprite* getNextAmmoLabel() const { return nextAmmoLabel_; }
    engine::Sprite* getUpgradeBoard() const { return upgradeBoard_; }

    static constexpr float kStateSeconds = 0.1f;

private:
    using SHUI::SHDialogBase::initWithColor;
    bool buildSide(int grade, const engine::Point& picture, const engine::Point& power,
                   engine::Sprite** pictureSprite, QBImageLabelSprite** damageLabel,
                   QBImageLabelSprite** ammoLabel);
    QBImageLabelSprite* glyphLabel(float scale, const engine::Point& anchor);

    engine::RefPtr<engine::Array> allLevels_;
    KZTypeWeapon currentKind_ = KZTypeWeaponKnife;
    KZUpgradeWeaponDelegate* delegate_ = nullptr;
    engine::Sprite* upgradeBoard_ = nullptr;
    engine::MenuItemSprite* upgradeItem_ = nullptr;
    engine::Sprite* currentPicture_ = nullptr;
    engine::Sprite* nextPicture_ = nullptr;
    QBImageLabelSprite* priceLabel_ = nullptr;
    QBImageLabelSprite* currentDamageLabel_ = nullptr;
    QBImageLabelSprite* nextDamageLabel_ = nullptr;
    QBImageLabelSprite* currentAmmoLabel_ = nullptr;
    QBImageLabelSprite* nextAmmoLabel_ = nullptr;
    QBImageLabelSprite* currentLevelLabel_ = nullptr;
    QBImageLabelSprite* nextLevelLabel_ = nullptr;
};
