/*
 * Shows the levels of one chapter as a grid of numbered buttons on a panel, with the reached ones
 * leading to the weapon upgrade dialog. The chapter and the furthest level reached come from
 * UserDefault. init() builds just the panel and title; each onEnter() calls refreshUI(), which
 * reads the chapter again, removes the old page and arrows and has getScrollPage() build new ones.
 * The layer is also the scroll page's indicator delegate, and its gotoPage() updates the dots and
 * the arrows for the page given.
 */
#include "Classes/UI/KZSelectLevelLayer.h"

#include <cstdio>

#include "Classes/UI/KZScreenParts.h"
#include "Classes/UI/KZWeaponUpgrade.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/UserDefault.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Menu.h"
#include "support/layout/SHPlatform.h"
#include "support/locale/SHLanguages.h"
#include "support/store/SHStoredKeys.h"
#include "ui/dialog/SHDialogQueue.h"
#include "ui/scroll/SHIndicator.h"
#include "ui/scroll/SHScrollPage.h"
#include "ui/widget/SHSpriteFile.h"

namespace {

const engine::Size kGridSize(360.0f, 290.0f);
constexpr int kColumns = 5;
constexpr float kColumnStep = 70.0f;
constexpr float kRowStep = 65.0f;
constexpr float kDotGap = 5.0f;

// A key not stored yet reads as 0, so on a first run only level 0 of chapter 0 is open.
int storedInteger(const char* key) {
    return engine::UserDefault::getInstance()->getIntegerForKey(key, 0);
}

}  // namespace

// When init() fails the object is not in the autorelease pool yet, so it is deleted directly. On
// success the caller must add it to a parent or retain it to keep it.
KZSelectLevelLayer* KZSelectLevelLayer::create(int chapter) {
    auto* dialog = new KZSelectLevelLayer();
    if (!dialog->init(chapter)) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

// If the dialog cannot be built, the scene is still returned, without it.
engine::Scene* KZSelectLevelLayer::scene(int chapter) {
    engine::Scene* scene = engine::Scene::create();
    if (KZSelectLevelLayer* dialog = create(chapter)) {
        scene->addChild(dialog, 1);
    }
    return scene;
}

// Chapters and levels count from 0, and the stored stage itself is open. With scene 1 and stage 3
// stored, all of chapter 0 is open, chapter 1 is open for levels 0 to 3, and chapter 2 is locked.
bool KZSelectLevelLayer::isLevelOpen(int chapter, int level, int storedScene, int storedStage) {
    return chapter < storedScene || (chapter == storedScene && level <= storedStage);
}

bool KZSelectLevelLayer::init(int /*chapter*/) {
    if (!SHUI::SHDialogBase::init()) {
        return false;
    }
    designSize_ = SHPlatform::sharedPlatform()->getDeviceSize();
    chapter_ = storedInteger(SHStoredKeys::kLastScene);
    panel_ = SHSpriteFile::create("bigban.png");
    if (!panel_) {
        return false;
    }
    panel_->setPosition(designSize_.width / 2.0f, designSize_.height / 2.0f);
    addChild(panel_);
    setPanel(panel_);
    titleLabel_ = engine::LabelTTF::create("", "Helvetica-Bold", 20.0f);
    titleLabel_->setColor({255, 255, 255});
    titleLabel_->setPosition(designSize_.width / 2.0f, panel_->getContentSize().height - 70.0f);
    panel_->addChild(titleLabel_);
    showTitle();
    return true;
}

void KZSelectLevelLayer::showTitle() {
    // chapter_ counts from 0, so chapter 0 is shown as 1. A text longer than 127 bytes is cut to
    // fit the buffer.
    char title[128];
    std::snprintf(title, sizeof title, "%s %d",
                  SHLanguages::curLanguages()->valueForString("CHAPTER").c_str(), chapter_ + 1);
    titleLabel_->setString(title);
}

void KZSelectLevelLayer::onEnter() {
    SHUI::SHDialogBase::onEnter();
    refreshUI();
}

void KZSelectLevelLayer::refreshUI() {
    // The order matters: the buttons are opened or locked by chapter_, and getScrollPage() returns
    // an existing page untouched, so the old one must go first for new progress to show.
    chapter_ = storedInteger(SHStoredKeys::kLastScene);
    showTitle();
    removeScrollPage();
    getScrollPage();
}

void KZSelectLevelLayer::removeScrollPage() {
    if (scrollPage_) {
        scrollPage_->removeFromParent();
        scrollPage_ = nullptr;
    }
    // The arrows and the close button share one menu.
    if (leftArrow_ && leftArrow_->getParent()) {
        leftArrow_->getParent()->removeFromParent();
    }
    // All three pointers are cleared together because their buttons left with the menu; gotoPage()
    // relies on null to tell that there is no arrow to update. The indicator stays on the panel
    // and is reused by the next page.
    leftArrow_ = nullptr;
    rightArrow_ = nullptr;
    closeButton_ = nullptr;
}

SHScrollPage* KZSelectLevelLayer::getScrollPage() {
    if (scrollPage_) {
        return scrollPage_;
    }
    const engine::Size panel = panel_->getContentSize();
    scrollPage_ = SHScrollPage::create(kGridSize, engine::Layer::create());
    scrollPage_->setPosition((panel.width - kGridSize.width) / 2.0f, 0.0f);
    scrollPage_->setIndicatorDelegate(this);
    scrollPage_->setDirection(engine::ScrollView::Direction::Horizontal);
    scrollPage_->setTouchEnabled(true);
    panel_->addChild(scrollPage_);

    const int storedScene = storedInteger(SHStoredKeys::kScene);
    const int storedStage = storedInteger(SHStoredKeys::kStage);
    engine::Layer* page = engine::Layer::create();
    for (int level = 0; level < kLevelsPerChapter; ++level) {
        const bool open = isLevelOpen(chapter_, level, storedScene, storedStage);
        // A locked level uses the same picture for both states and a handler that does nothing, so
        // pressing it gives no response.
        engine::MenuItemSprite* item =
            open ? KZScreenParts::button("level1.png", "level2.png",
                                         [this](engine::Ref* sender) { clickLevel(sender); })
                 : KZScreenParts::button("level3.png", "level3.png",
                                         [this](engine::Ref* sender) { clickLock(sender); });
        if (!item) {
            continue;
        }
        // The open levels share one handler, and this tag is how clickLevel() learns which was
        // tapped. The label shows the index plus 1.
        KZScreenParts::tagWithIndex(item, level);
        engine::LabelTTF* number =
            engine::LabelTTF::create(std::to_string(level + 1), "Helvetica-Bold", 20.0f);
        number->setColor({255, 255, 255});
        const engine::Size size = item->getContentSize();
        number->setPosition(size.width / 2.0f, size.height / 2.0f);
        item->addChild(number);
        engine::Menu* menu = engine::Menu::create({item});
        const int row = level / kColumns;
        const int column = level % kColumns;
        // Centres the five columns: left is (360 - 4 * 70) / 2 = 40, and top is 0.4 * 290 + 65 =
        // 181. Index 7 is row 1, column 2, which gives x = 40 + 140 = 180 and y = 181 - 65 = 116.
        // Positions follow from the index, so a button skipped above leaves a gap and moves no
        // other.
        const float left = (kGridSize.width - (kColumns - 1) * kColumnStep) / 2.0f;
        const float top = 0.4f * kGridSize.height + kRowStep;
        menu->setPosition(left + kColumnStep * static_cast<float>(column),
                          top - kRowStep * static_cast<float>(row));
        page->addChild(menu);
    }
    scrollPage_->addPage(page);

    leftArrow_ = KZScreenParts::button("jiantou1.png", "jiantou2.png",
                                       [this](engine::Ref* sender) { clickLeft(sender); });
    rightArrow_ = KZScreenParts::button("jiantou3.png", "jiantou4.png",
                                        [this](engine::Ref* sender) { clickRight(sender); });
    closeButton_ = KZScreenParts::button("x1.png", "x2.png",
                                         [this](engine::Ref* sender) { clickClose(sender); });
    if (leftArrow_) {
        leftArrow_->setAnchorPoint({0.0f, 0.5f});
        leftArrow_->setPosition(-10.0f, panel.height / 2.0f);
    }
    if (rightArrow_) {
        rightArrow_->setAnchorPoint({1.0f, 0.5f});
        rightArrow_->setPosition(panel.width + 10.0f, panel.height / 2.0f);
    }
    if (closeButton_) {
        // The 0.9 anchor lets a tenth of the button's width stick out past the panel's right edge,
        // which is why keepInsideScreen() is called once its anchor and position are set.
        closeButton_->setAnchorPoint({0.9f, 1.0f});
        closeButton_->setPosition(panel.width, panel.height - 40.0f);
    }
    panel_->addChild(KZScreenParts::menuAtOrigin({leftArrow_, rightArrow_, closeButton_}));
    if (closeButton_) {
        KZScreenParts::keepInsideScreen(closeButton_, *panel_, designSize_);
    }

    // The chapter's levels all sit on one page, and a stored stage below kLevelsPerChapter divides
    // to 0, that page's index. The arrows are made before this so that gotoPage() can find them.
    scrollPage_->gotoPage(storedStage / kLevelsPerChapter, 0.0f);
    scrollPage_->registerAgain();
    return scrollPage_;
}

SHIndicator* KZSelectLevelLayer::getIndicator() {
    // Made on first use and then kept, with the page count of that moment. If creation fails, the
    // next call tries again.
    if (!indicator_) {
        const int pages = scrollPage_ ? scrollPage_->getPagesNumber() : 1;
        indicator_ = SHIndicator::create("dian2.png", "dian1.png", pages, 0, kDotGap);
        if (!indicator_) {
            return nullptr;
        }
        const float y = scrollPage_ ? scrollPage_->getPositionY() : 0.0f;
        indicator_->setPosition(designSize_.width / 2.0f, y + 70.0f);
        panel_->addChild(indicator_);
    }
    return indicator_;
}

void KZSelectLevelLayer::gotoPage(int page) {
    if (SHIndicator* indicator = getIndicator()) {
        indicator->setCurrentPage(page);
    }
    // Arrows are hidden at the ends: with one page, page 0 fails both tests and neither arrow
    // shows.
    const int pages = scrollPage_ ? scrollPage_->getPagesNumber() : 1;
    if (leftArrow_) {
        leftArrow_->setVisible(page != 0);
    }
    if (rightArrow_) {
        rightArrow_->setVisible(page + 1 != pages);
    }
}

void KZSelectLevelLayer::clickLevel(engine::Ref* sender) {
    // A tap that belongs to a drag of the page must not open a level.
    if (scrollPage_ && scrollPage_->getIsMoved()) {
        return;
    }
    KZScreenParts::playClick();
    KZWeaponUpgrade::showInDialog(chapter_, KZScreenParts::taggedIndex(sender));
}

void KZSelectLevelLayer::clickLock(engine::Ref* /*sender*/) {}

void KZSelectLevelLayer::clickClose(engine::Ref* /*sender*/) {
    KZScreenParts::playClick();
    close();
}

void KZSelectLevelLayer::clickLeft(engine::Ref* sender) {
    if (scrollPage_) {
        scrollPage_->clickLeftWithoutScroll(sender);
    }
}

void KZSelectLevelLayer::clickRight(engine::Ref* sender) {
    if (scrollPage_) {
        scrollPage_->clickRightWithoutScroll(sender);
    }
}
