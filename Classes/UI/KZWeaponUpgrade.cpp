/*
 * Builds the weapon screen in one pass, from board and title to the four weapon frames, then
 * carries a tap on Start through to the running game. The frames keep their sprites and labels by
 * weapon index, so a bought grade can redraw one frame in place. Start is a chain: clickStart
 * takes the life and blocks touches, flyHeart animates, and startGame lifts the block, pushes the
 * level or gives the life back, and closes the screen. Chapter and level stay 0-based throughout,
 * and the title shows them from 1.
 */
#include "Classes/UI/KZWeaponUpgrade.h"

#include <cstdio>

#include "Classes/DataManage.h"
#include "Classes/GameContent.h"
#include "Classes/GameLayer.h"
#include "Classes/GameResources.h"
#include "Classes/UI/KZNoMoreLifeDlg.h"
#include "Classes/UI/KZScreenParts.h"
#include "Classes/UI/KZUpgradeWeapon.h"
#include "Classes/UI/KZWeaponGrades.h"
#include "Classes/WeaponCatalog.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/core/BezierActions.h"
#include "engine/core/CallFunc.h"
#include "engine/core/Director.h"
#include "engine/core/FadeActions.h"
#include "engine/core/ScaleActions.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Spawn.h"
#include "engine/core/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Menu.h"
#include "server/BKDataShare.h"
#include "support/layout/SHPlatform.h"
#include "support/locale/SHLanguages.h"
#include "ui/dialog/SHDialogBase.h"
#include "ui/dialog/SHDialogQueue.h"
#include "ui/label/QBImageLabelSprite.h"
#include "ui/widget/BRUtility.h"
#include "ui/widget/SHSpriteFile.h"

namespace {

constexpr float kLevelSpacing = -5.0f;
constexpr float kPriceSpacing = -4.0f;

// Grades are stored from 0 and shown from 1: grade 0 reads "LV-1" and grade 4 reads "LV-5".
std::string levelText(int grade) {
    return "LV-" + std::to_string(grade + 1);
}

}  // namespace

// Returns null when initWithLevel fails. The failed object is deleted directly because it has not
// gone to the autorelease pool yet; a finished one belongs to the pool, so the caller has to give
// it a parent or retain it.
KZWeaponUpgrade* KZWeaponUpgrade::create(unsigned sceneIndex, unsigned stageIndex) {
    auto* screen = new KZWeaponUpgrade();
    if (!screen->initWithLevel(sceneIndex, stageIndex)) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// The screen becomes a direct child of the dialog, and clickClose relies on that: it looks at the
// parent to decide how to close. If either object cannot be made, nothing is queued.
void KZWeaponUpgrade::showInDialog(unsigned sceneIndex, unsigned stageIndex) {
    KZWeaponUpgrade* screen = create(sceneIndex, stageIndex);
    SHUI::SHDialogBase* dialog = SHUI::SHDialogBase::create();
    if (!screen || !dialog) {
        return;
    }
    dialog->addChild(screen);
    SHUI::SHDialogQueue::shareQueue()->insertDialog(dialog, 0);
}

// Defined here, where Dictionary is a complete type; the header only forward-declares it for its
// RefPtr member.
KZWeaponUpgrade::~KZWeaponUpgrade() = default;

// The order matters: the board must exist before anything is added to it, and the rating arrays
// must be filled before buildWeaponFrame reads them. On false the object is left partly built, for
// create to delete.
bool KZWeaponUpgrade::initWithLevel(unsigned sceneIndex, unsigned stageIndex) {
    if (!SHKeyPadScence::init()) {
        return false;
    }
    sceneIndex_ = sceneIndex;
    stageIndex_ = stageIndex;
    const SHPlatform* platform = SHPlatform::sharedPlatform();
    const engine::Size device = platform->getDeviceSize();
    board_ = SHSpriteFile::create("bigban.png");
    if (!board_) {
        return false;
    }
    board_->setPosition(0.5f * device.width, 0.5f * device.height);
    addChild(board_);
    const engine::Size board = board_->getContentSize();

    // Indexes 0 and 4 give "1-5" after the translated word. The word is an argument and not the
    // format, so a "%" in a translation prints as itself, and a title over 127 bytes is cut to
    // fit.
    char title[128];
    std::snprintf(title, sizeof title, "%s %u-%u",
                  SHLanguages::curLanguages()->valueForString("WAVE").c_str(), sceneIndex + 1,
                  stageIndex + 1);
    engine::LabelTTF* titleLabel = engine::LabelTTF::create(title, "Helvetica-Bold", 19.0f);
    titleLabel->setAnchorPoint({0.5f, 1.0f});
    titleLabel->setPosition(0.5f * board.width, platform->getUIValue(262.0f));
    board_->addChild(titleLabel);

    engine::MenuItemSprite* close = KZScreenParts::button(
        "x1.png", "x2.png", [this](engine::Ref* sender) { clickClose(sender); });
    startItem_ = KZScreenParts::localisedButton(
        "start1.png", "start2.png", [this](engine::Ref* sender) { clickStart(sender); });
    if (!close || !startItem_) {
        return false;
    }
    close->setAnchorPoint({1.0f, 0.5f});
    close->setPosition(platform->getUIValue(488.0f), platform->getUIValue(266.0f));
    startItem_->setAnchorPoint({1.0f, 0.0f});
    startItem_->setPosition(board.width, 0.0f);
    board_->addChild(KZScreenParts::menuAtOrigin({close, startItem_}));
    KZScreenParts::keepInsideScreen(close, *board_, device);

    std::string problem;
    // Kept in a member because ratingArrays_ holds plain pointers into this dictionary, which must
    // therefore live as long as the screen does.
    ratingFile_ = GameContent::readDictionary(WeaponCatalog::kFileName, problem);
    const engine::Dictionary* data = ratingFile_ ? ratingFile_->dictionaryForKey("data") : nullptr;
    if (!data) {
        engine::logWarning("weapon screen: " +
                           (problem.empty() ? std::string("no grades") : problem));
        return false;
    }
    for (int weapon = 0; weapon < kWeaponCount; ++weapon) {
        ratingArrays_[weapon] = data->arrayForKey(WeaponCatalog::arrayKey(KZTypeWeapon(weapon)));
        // A weapon without rows fails the whole screen, since there would be no row to take its
        // picture, grade or price from.
        if (!ratingArrays_[weapon] || ratingArrays_[weapon]->count() == 0) {
            return false;
        }
    }

    // Only measured, never added to the board: the frame's size sets the grid below.
    engine::Sprite* probe = SHSpriteFile::create("wuqikuang.png");
    if (!probe) {
        return false;
    }
    const engine::Size frame = probe->getContentSize();
    // Bottom left corners of a two by two grid: knife and pistol above, grenade and rocket below.
    // The columns overlap by 5, so a frame 180 wide would put the right column at 10 + 180 - 5 =
    // 185.
    const engine::Point grenade(10.0f, 62.0f);
    const engine::Point knife(grenade.x, grenade.y + frame.height);
    const engine::Point pistol(knife.x + frame.width - 5.0f, knife.y);
    const engine::Point rocket(pistol.x, grenade.y);
    if (!buildWeaponFrame(KZTypeWeaponGrenade, grenade) ||
        !buildWeaponFrame(KZTypeWeaponKnife, knife) ||
        !buildWeaponFrame(KZTypeWeaponPistol, pistol) ||
        !buildWeaponFrame(KZTypeWeaponRocket, rocket)) {
        return false;
    }
    loadGameResources();
    return true;
}

bool KZWeaponUpgrade::buildWeaponFrame(KZTypeWeapon weapon, const engine::Point& origin) {
    engine::Sprite* frame = SHSpriteFile::create("wuqikuang.png");
    if (!frame) {
        return false;
    }
    frame->setAnchorPoint({0.0f, 0.0f});
    frame->setPosition(origin);
    board_->addChild(frame);

    // Needed here just for the first picture; updateWeaponUI reads the grade again for the rest.
    const KZWeaponGrades grades(ratingArrays_[weapon], weapon);
    weaponPictures_[weapon] = SHSpriteFile::create(grades.text(grades.grade(), "UpGrade_image"));
    if (!weaponPictures_[weapon]) {
        return false;
    }
    weaponPictures_[weapon]->setPosition(44.0f, 44.0f);
    frame->addChild(weaponPictures_[weapon]);

    engine::Sprite* coin = SHSpriteFile::create("gold_upgrade.png");
    if (!coin) {
        return false;
    }
    coin->setPosition(94.0f, 20.0f);
    frame->addChild(coin);

    // Indexed by the weapon's enum value, so the entries must keep the enum's order: knife,
    // pistol, grenade, rocket. In another order a button would open a different weapon's dialog.
    static constexpr void (KZWeaponUpgrade::*kUpgrades[kWeaponCount])(engine::Ref*) = {
        &KZWeaponUpgrade::upgradeWeapon1, &KZWeaponUpgrade::upgradeWeapon2,
        &KZWeaponUpgrade::upgradeWeapon3, &KZWeaponUpgrade::upgradeWeapon4};
    const auto upgrade = kUpgrades[weapon];
    engine::MenuItemSprite* button = KZScreenParts::localisedButton(
        "up1.png", "up2.png", [this, upgrade](engine::Ref* sender) { (this->*upgrade)(sender); },
        "max.png");
    if (!button) {
        return false;
    }
    button->setAnchorPoint({1.0f, 1.0f});
    button->setPosition(178.0f, 80.0f);
    upgradeButtons_[weapon] = button;
    frame->addChild(KZScreenParts::menuAtOrigin({button}));

    levelLabels_[weapon] = BRUtility::font_level();
    levelLabels_[weapon]->setScale(0.6f);
    levelLabels_[weapon]->setAnchorPoint({0.0f, 1.0f});
    levelLabels_[weapon]->setPosition(8.0f, 84.0f);
    frame->addChild(levelLabels_[weapon]);

    priceLabels_[weapon] = BRUtility::font_Coin();
    priceLabels_[weapon]->setScale(0.7f);
    priceLabels_[weapon]->setAnchorPoint({0.0f, 0.0f});
    priceLabels_[weapon]->setPosition(coin->getPositionX() + 10.0f, coin->getPositionY() - 10.0f);
    frame->addChild(priceLabels_[weapon]);
    // Has to follow the creation of picture, button and both labels, which it uses without null
    // checks.
    updateWeaponUI(weapon);
    return true;
}

// Reads the stored grade afresh on each call. With five rows and stored grade 1 it shows "LV-2"
// and the price in row 2; at grade 4 the button is disabled and the price is that of row 4, the
// last one paid.
void KZWeaponUpgrade::updateWeaponUI(KZTypeWeapon weapon) {
    const KZWeaponGrades grades(ratingArrays_[weapon], weapon);
    // A picture that cannot be loaded leaves the previous one in place, while the button, level
    // and price still update.
    if (engine::Texture2D* picture =
            SHSpriteFile::texture(grades.text(grades.grade(), "UpGrade_image"))) {
        weaponPictures_[weapon]->setTexture(picture);
    }
    upgradeButtons_[weapon]->setEnabled(grades.canUpgrade());
    levelLabels_[weapon]->setTextWithSpace(levelText(grades.grade()), kLevelSpacing,
                                           QBImageLabelSpriteFileTypeImage);
    priceLabels_[weapon]->setTextWithSpace(std::to_string(grades.price()), kPriceSpacing,
                                           QBImageLabelSpriteFileTypeImage);
}

void KZWeaponUpgrade::upgradeDidFinished(KZUpgradeWeapon* dialog) {
    updateWeaponUI(dialog->getCurrentKind());
}

// The dialog keeps this screen as its delegate without retaining it, so the screen must outlive
// the dialog.
void KZWeaponUpgrade::openUpgrade(KZTypeWeapon weapon) {
    KZScreenParts::playClick();
    SHUI::SHDialogQueue::shareQueue()->insertDialog(
        KZUpgradeWeapon::create(ratingArrays_[weapon], weapon, this), 0);
}

void KZWeaponUpgrade::upgradeWeapon1(engine::Ref* /*sender*/) {
    openUpgrade(KZTypeWeaponKnife);
}

void KZWeaponUpgrade::upgradeWeapon2(engine::Ref* /*sender*/) {
    openUpgrade(KZTypeWeaponPistol);
}

void KZWeaponUpgrade::upgradeWeapon3(engine::Ref* /*sender*/) {
    openUpgrade(KZTypeWeaponGrenade);
}

void KZWeaponUpgrade::upgradeWeapon4(engine::Ref* /*sender*/) {
    openUpgrade(KZTypeWeaponRocket);
}

void KZWeaponUpgrade::clickStart(engine::Ref* /*sender*/) {
    KZScreenParts::playClick();
    if (BKDataShare::shareData()->lives() < 1) {
        SHUI::SHDialogQueue::shareQueue()->insertDialog(KZNoMoreLifeDlg::create(), 0);
        return;
    }
    // Nothing may be touched while the heart flies: a second Start would take a second life.
    BRUtility::showActivity(true, "", false);
    // Taken before the flight, and matched by the single life startGame returns if the level
    // cannot be opened.
    BKDataShare::shareData()->lifeReduce(1);
    flyHeart();
}

// Each path must end in startGame, which lifts the touch block set by clickStart. That is why a
// missing heart picture starts the game at once.
void KZWeaponUpgrade::flyHeart() {
    engine::Sprite* heart = SHSpriteFile::create("life1.png");
    if (!heart) {
        startGame();
        return;
    }
    const engine::Point from = BKDataShare::shareData()->getHeartPosition();
    const engine::Size start = startItem_->getContentSize();
    // The button's centre goes through world space, because the button sits in a menu on the board
    // while the heart is a child of the screen itself.
    const engine::Point target = convertToNodeSpace(
        startItem_->convertToWorldSpace(engine::Point(start.width / 2.0f, start.height / 2.0f)));
    heart->setPosition(convertToNodeSpace(from));
    addChild(heart, 10);
    engine::BezierConfig path;
    path.controlPoint1 = engine::Point(from.x + 80.0f, from.y + 80.0f);
    path.controlPoint2 = engine::Point(target.x + 100.0f, target.y + 100.0f);
    path.endPosition = target;
    // The steps run one after another, so the game starts 1.2 + 0.6 = 1.8 s after the tap; growing
    // and fading share the last 0.6 s.
    heart->runAction(engine::Sequence::create(
        {engine::BezierTo::create(kHeartFlightSeconds, path),
         engine::Spawn::create({engine::ScaleTo::create(kHeartFadeSeconds, 3.0f),
                                engine::FadeTo::create(kHeartFadeSeconds, 30)}),
         engine::CallFunc::create([this] { startGame(); })}));
}

void KZWeaponUpgrade::startGame() {
    // The screen may go with its dialog below; it must last to the end of this call.
    const engine::RefPtr<KZWeaponUpgrade> keepAlive(this);
    BRUtility::hideActivity();
    DataManage* navigation = DataManage::shareData();
    // Set before the scene is created: GameLayer::scene() takes no arguments, so the choice of
    // level travels through this shared object.
    navigation->chapterIndex = static_cast<int>(sceneIndex_);
    navigation->levelIndex = static_cast<int>(stageIndex_);
    if (engine::Scene* game = GameLayer::scene()) {
        engine::Director::getInstance().pushScene(game);
    } else {
        // A level that cannot be opened must not cost the life taken for it.
        BKDataShare::shareData()->lifeIncrease(1);
        BKDataShare::shareData()->updateGameData();
    }
    // Runs in both cases, so the screen also closes when the level could not be opened.
    clickClose(nullptr);
}

// Inside a dialog, the dialog is closed and not just this node. Any other parent is itself
// removed, taking the screen along, and without a parent nothing happens.
void KZWeaponUpgrade::clickClose(engine::Ref* sender) {
    if (sender) {
        KZScreenParts::playClick();
    }
    engine::Node* parent = getParent();
    if (auto* dialog = dynamic_cast<SHUI::SHDialogBase*>(parent)) {
        dialog->close();
    } else if (parent) {
        parent->removeFromParent();
    }
}

// A level that cannot be read is passed over here and the screen still opens.
void KZWeaponUpgrade::loadGameResources() {
    const LoadResult<_GlobleInfo> level =
        GameContent::readLevel(static_cast<int>(sceneIndex_), static_cast<int>(stageIndex_));
    if (level.ok()) {
        GameResources::loadGameResources(*level.value);
    }
}
