#pragma once

#include <array>

#include "Classes/KZTypeWeapon.h"
#include "Classes/UI/KZUpgradeWeaponDelegate.h"
#include "engine/base/RefPtr.h"
#include "ui/dialog/KZDialogDelegate.h"
#include "ui/widget/SHKeyPadScence.h"

namespace engine {
class Array;
class Dictionary;
class MenuItemSprite;
class Ref;
class Sprite;
}  // namespace engine
class QBImageLabelSprite;

// The weapon screen before a level: the level's title, the four weapons at their grades with
// the price of the next grade and an upgrade button each, a close button and Start. Start takes
// one life, flies a heart from the lobby's counter to the button and opens the level; with no
// life left it offers the out-of-lives dialog instead. While it is up it loads the sprite
// sheets the level will need.
class KZWeaponUpgrade : public SHKeyPadScence,
                        public KZUpgradeWeaponDelegate,
                        public KZDialogDelegate {
public:
    // chapter and level are 0-based.
    static KZWeaponUpgrade* create(unsigned sceneIndex, unsigned stageIndex);
    // The screen inside a fresh dialog, at the front of the dialog queue: how the lobby and the
    // level select show it.
    static void showInDialog(unsigned sceneIndex, unsigned stageIndex);
    ~KZWeaponUpgrade() override;

    bool initWithLevel(unsigned sceneIndex, unsigned stageIndex);

    virtual unsigned getSceneIndex() const { return sceneIndex_; }
    virtual void setSceneIndex(unsigned index) { sceneIndex_ = index; }
    virtual unsigned getStageIndex() const { return stageIndex_; }
    virtual void setStageIndex(unsigned index) { stageIndex_ = index; }

    void updateWeaponUI(KZTypeWeapon weapon);
    void upgradeDidFinished(KZUpgradeWeapon* dialog) override;
    void dialogWillCloseWithButton(KZDialog* /*dialog*/, int /*button*/) override {}

    void upgradeWeapon1(engine::Ref* sender);
    void upgradeWeapon2(engine::Ref* sender);
    void upgradeWeapon3(engine::Ref* sender);
    void upgradeWeapon4(engine::Ref* sender);
    void clickStart(engine::Ref* sender);
    void startGame();
    // Without a sender (the game starting) no click is played.
    void clickClose(engine::Ref* sender);
    void loadGameResources();

    engine::Sprite* getBoard() const { return board_; }
    engine::MenuItemSprite* getStartItem() const { return startItem_; }
    engine::MenuItemSprite* getUpgradeButton(KZTypeWeapon weapon) const {
        return upgradeButtons_[weapon];
    }
    QBImageLabelSprite* getLevelLabel(KZTypeWeapon weapon) const { return levelLabels_[weapon]; }
    QBImageLabelSprite* getPriceLabel(KZTypeWeapon weapon) const { return priceLabels_[weapon]; }
    engine::Sprite* getWeaponPicture(KZTypeWeapon weapon) const { return weaponPictures_[weapon]; }
    engine::Array* getRatingArray(KZTypeWeapon weapon) const { return ratingArrays_[weapon]; }

    // How long the heart flies to Start, then how long it swells and fades before the level.
    static constexpr float kHeartFlightSeconds = 1.2f;
    static constexpr float kHeartFadeSeconds = 0.6f;

private:
    bool buildWeaponFrame(KZTypeWeapon weapon, const engine::Point& origin);
    void openUpgrade(KZTypeWeapon weapon);
    void flyHeart();

    unsigned sceneIndex_ = 0;
    unsigned stageIndex_ = 0;
    engine::RefPtr<engine::Dictionary> ratingFile_;
    std::array<engine::Array*, kWeaponCount> ratingArrays_{};
    std::array<engine::Sprite*, kWeaponCount> weaponPictures_{};
    std::array<engine::MenuItemSprite*, kWeaponCount> upgradeButtons_{};
    std::array<QBImageLabelSprite*, kWeaponCount> levelLabels_{};
    std::array<QBImageLabelSprite*, kWeaponCount> priceLabels_{};
    engine::MenuItemSprite* startItem_ = nullptr;
    engine::Sprite* board_ = nullptr;
};
