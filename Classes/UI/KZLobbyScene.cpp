/*
 * Builds the lobby from a top bar of lives, coins and buttons and a two-page pager of chapters,
 * and keeps them in step with the stored progress and the shared data. What lasts as long as the
 * layer is made in init; the countdown, the friends' polls and the observers that matter only on
 * stage are started in onEnter and stopped in onExit. Labels are refreshed in place, but the pager
 * is thrown away and rebuilt when a chapter is unlocked. Clicks on a chapter, the lives or the
 * settings open dialogs through the shared queue.
 */
#include "Classes/UI/KZLobbyScene.h"

#include <algorithm>
#include <cstdio>

#include "Classes/AppDelegate.h"
#include "Classes/DataManage.h"
#include "Classes/UI/KZNoMoreLifeDlg.h"
#include "Classes/UI/KZScreenParts.h"
#include "Classes/UI/KZSelectLevelLayer.h"
#include "Classes/UI/KZSettingDlg.h"
#include "Classes/UI/KZWeaponGrades.h"
#include "Classes/UI/KZWeaponUpgrade.h"
#include "bridge/DDAD.h"
#include "bridge/DDFacebook.h"
#include "bridge/DDSharers.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/UserDefault.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Menu.h"
#include "server/BKDataShare.h"
#include "server/BKDefaults.h"
#include "support/format/SHFormatter.h"
#include "support/layout/SHPlatform.h"
#include "support/layout/SHUtility.h"
#include "support/locale/SHLanguages.h"
#include "support/store/SHStoredKeys.h"
#include "ui/dialog/SHDialogQueue.h"
#include "ui/label/SHLabelTTFFormated.h"
#include "ui/scroll/SHScrollPage.h"
#include "ui/widget/BRUtility.h"
#include "ui/widget/SHBadgeNumber.h"
#include "ui/widget/SHBgLayer.h"
#include "ui/widget/SHSpriteFile.h"
#include "ui/widget/SHSpriteWeb.h"

namespace {

const char* const kLifeAskNotification = "NOTIFICATION_LIFEAS";
const char* const kLifeEndNotification = "NOTIFICATION_LIFEEND";
const char* const kFacebookLoggedIn = "NOTIFICATION_FACEBOOK_LOGGEDIN";
const char* const kSceneUnlocked = "NOTIFICATION_SCENE_UNLOCKED";
const char* const kCountdownKey = "KZLobbyScene::updateLifeCountDown";
const engine::Size kPagerView(418.0f, 320.0f);
// Slot n is centred at 69 + 140n, so 69, 209 and 349 lie symmetrically in the 418 wide page.
constexpr float kSlotStep = 140.0f;
constexpr float kSlotLeft = 69.0f;

bool isBoundToFacebook() {
    return engine::UserDefault::getInstance()->getBoolForKey(SHStoredKeys::kAcquireFbFriendList,
                                                             false);
}

std::string text(const char* key) {
    return SHLanguages::curLanguages()->valueForString(key);
}

std::string chapterPicture(const char* pattern, int chapter) {
    char name[32];
    // Chapters count from 0 and their pictures from 1: chapter 0 with "c%d-2.png" gives
    // "c1-2.png".
    std::snprintf(name, sizeof name, pattern, chapter + 1);
    return name;
}

engine::LabelTTF* barLabel(float size) {
    return engine::LabelTTF::create("", "Helvetica-Bold", size, {80.0f, 25.0f},
                                    engine::TextHAlignment::Center, engine::TextVAlignment::Center);
}

}  // namespace

engine::Scene* KZLobbyScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    SHUI::SHBgLayer* background = SHUI::SHBgLayer::create("beijing.png");
    KZLobbyScene* lobby = create();
    // Callers have to check for null; the loading scene, for one, then stays where it is.
    if (!lobby) {
        return nullptr;
    }
    if (background) {
        scene->addChild(background);
        const engine::Size window = engine::Director::getInstance().getWinSize();
        if (engine::Sprite* bar = SHSpriteFile::create("bigbar.png")) {
            bar->setAnchorPoint({0.5f, 1.0f});
            bar->setPosition(window.width / 2.0f, window.height);
            // Stretches the bar to the window's width, and its height by the same factor. It hangs
            // on the background and not on the lobby layer, which is scaled on its own and need
            // not span the window.
            bar->setScale(window.width / bar->getContentSize().width);
            background->addChild(bar);
        }
    }
    scene->addChild(lobby);
    return scene;
}

KZLobbyScene* KZLobbyScene::create() {
    return engine::createAutoreleased<KZLobbyScene>();
}

KZLobbyScene::~KZLobbyScene() {
    // Also drops the unlock observer from init, which onExit leaves in place.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    // A Facebook answer arriving later would otherwise call a destroyed lobby. The pointer is left
    // alone if another delegate has taken over.
    if (DDFacebook::delegateFacebook == this) {
        DDFacebook::delegateFacebook = nullptr;
    }
}

std::string KZLobbyScene::livesText(unsigned lives) {
    return "x" + SHSupports::SHFormatter::formatDigitalsWithMaxLength(std::to_string(lives), 5, 0);
}

bool KZLobbyScene::init() {
    if (!SHKeyPadScence::init()) {
        return false;
    }
    // Set before the top bar and the pager are built, since both compute positions from it.
    designSize_ = SHPlatform::sharedPlatform()->getDeviceSize();
    SHSupports::SHUtility::scaleLayerToCenter(this, designSize_);
    uploadInterface_.setDelegate(this);
    if (!buildTopBar()) {
        return false;
    }
    getScrollPage();
    // Registered here and not in observeWhileOnStage, so a chapter unlocked while the lobby is off
    // stage still rebuilds the pager.
    engine::NotificationCenter::getInstance().addObserver(
        this, kSceneUnlocked, [this](engine::Ref*) { unlockSceneRefresh(); });
    return true;
}

bool KZLobbyScene::buildTopBar() {
    const float w = designSize_.width;
    const float h = designSize_.height;
    engine::Sprite* frame = SHSpriteFile::create("touxiang.png");
    engine::Sprite* livesBar = SHSpriteFile::create("xinxilan.png");
    engine::Sprite* coinsBar = SHSpriteFile::create("xinxilan.png");
    engine::Sprite* heart = SHSpriteFile::create("life1.png");
    engine::Sprite* coinsIcon = SHSpriteFile::create("coins.png");
    avatar_ = SHUI::SHSpriteWeb::create(nullptr, "touxiang1.png", nullptr, nullptr, false);
    engine::MenuItemSprite* livesPlus = KZScreenParts::button(
        "jiahao1.png", "jiahao2.png", [this](engine::Ref* sender) { clickLife(sender); });
    engine::MenuItemSprite* coinsPlus = KZScreenParts::button(
        "jiahao1.png", "jiahao2.png", [this](engine::Ref* sender) { clickCoins(sender); });
    // The last picture is the disabled look, which the button shows once updateFaceBookImg
    // switches it off to wait for messages.
    facebookButton_ = KZScreenParts::button(
        "facebook1.png", "facebook2.png", [this](engine::Ref* sender) { clickFacebook(sender); },
        KZScreenParts::localised("message3.png"));
    engine::MenuItemSprite* shop = KZScreenParts::localisedButton(
        "shop1.png", "shop2.png", [this](engine::Ref* sender) { clickShop(sender); });
    engine::MenuItemSprite* settings = KZScreenParts::button(
        "setting1.png", "setting2.png", [this](engine::Ref* sender) { clickSetting(sender); });
    facebookLight_ = SHSpriteFile::create("facebook3.png");
    badge_ = SHBadgeNumber::create("ts_db.png", 0, "Helvetica-Bold", 14.0f, {255, 255, 255}, 99);
    // All the parts are checked before the first one is added, so a missing picture fails init
    // without leaving a half-built bar.
    if (!frame || !livesBar || !coinsBar || !heart || !coinsIcon || !avatar_ || !livesPlus ||
        !coinsPlus || !facebookButton_ || !shop || !settings || !facebookLight_ || !badge_) {
        return false;
    }

    // Half a frame height below the top, so the avatar's frame touches the upper edge and the rest
    // of the row shares its centre line. The x positions are offsets from the middle of the design
    // width.
    const float rowY = h - frame->getContentSize().height / 2.0f;
    frame->setPosition(w / 2.0f - 223.0f, rowY);
    addChild(frame);
    const engine::Size frameSize = frame->getContentSize();
    avatar_->setPosition(frameSize.width / 2.0f, frameSize.height / 2.0f);
    avatar_->setScale(0.8f);
    frame->addChild(avatar_);

    livesBar->setPosition(w / 2.0f - 155.0f, rowY);
    addChild(livesBar);
    // Also used for the coins bar below, which has the same picture and therefore the same size.
    const engine::Size bar = livesBar->getContentSize();
    heart->setPosition(16.0f, bar.height / 2.0f);
    livesBar->addChild(heart);
    livesLabel_ = barLabel(13.0f);
    livesLabel_->setPosition(bar.width / 2.0f - 15.0f, bar.height / 2.0f);
    livesBar->addChild(livesLabel_);
    countdownLabel_ = barLabel(13.0f);
    countdownLabel_->setPosition(bar.width / 2.0f + 15.0f, bar.height / 2.0f);
    livesBar->addChild(countdownLabel_);
    livesPlus->setAnchorPoint({1.0f, 0.5f});
    livesPlus->setPosition(bar.width, bar.height / 2.0f);
    livesBar->addChild(KZScreenParts::menuAtOrigin({livesPlus}));
    // The conversion goes through the heart's parents, so it must come after the heart and its bar
    // have been placed and added. The point passed in is the heart's centre in its own
    // coordinates.
    BKDataShare::shareData()->setHeartPosition(heart->convertToWorldSpace(
        {heart->getContentSize().width / 2.0f, heart->getContentSize().height / 2.0f}));
    // Called directly to fill the two empty labels, because the timer for it starts only in
    // onEnter.
    updateLifeCountDown(0.0f);

    coinsBar->setPosition(w / 2.0f - 37.0f, rowY);
    addChild(coinsBar);
    coinsIcon->setPosition(19.0f, bar.height / 2.0f);
    coinsBar->addChild(coinsIcon);
    coinsLabel_ = SHUI::SHLabelTTFFormated::create(
        std::to_string(KZWeaponGrades::storedCoins()), "Helvetica-Bold", 15.0f, {80.0f, 25.0f},
        engine::TextHAlignment::Center, engine::TextVAlignment::Center, 7, 0);
    coinsLabel_->setPosition(bar.width / 2.0f + 5.0f, bar.height / 2.0f);
    coinsBar->addChild(coinsLabel_);
    coinsPlus->setAnchorPoint({1.0f, 0.5f});
    coinsPlus->setPosition(bar.width, bar.height / 2.0f);
    coinsBar->addChild(KZScreenParts::menuAtOrigin({coinsPlus}));

    const float facebookWidth = facebookButton_->getContentSize().width;
    // From here each button is placed from the edge of its left neighbour, so a wider picture
    // pushes the rest to the right. With a bar 100 wide and a button 40 wide, the button's centre
    // lies 50 + 20 + 11 = 81 to the right of the bar's.
    facebookButton_->setPosition(
        coinsBar->getPositionX() + bar.width / 2.0f + facebookWidth / 2.0f + 11.0f, rowY);
    // Needs avatar_ and facebookButton_ to exist. The button's width was read before its pictures
    // change here, so the shop and settings buttons are placed by the same width for bound and
    // unbound players.
    if (isBoundToFacebook()) {
        updateFaceBookImg();
    }
    const float shopWidth = shop->getContentSize().width;
    shop->setPosition(
        facebookButton_->getPositionX() + facebookWidth / 2.0f + shopWidth / 2.0f - 15.0f, rowY);
    settings->setPosition(
        shop->getPositionX() + shopWidth / 2.0f + settings->getContentSize().width / 2.0f - 13.0f,
        rowY);
    addChild(KZScreenParts::menuAtOrigin({facebookButton_, shop, settings}));

    // Read again after the possible change of pictures, so the light is centred on the button as
    // it looks now.
    const engine::Size button = facebookButton_->getContentSize();
    facebookLight_->setPosition(button.width / 2.0f, button.height / 2.0f);
    facebookLight_->setVisible(false);
    facebookButton_->addChild(facebookLight_);
    badge_->setScale(0.5f);
    badge_->setAnchorPoint({0.5f, 0.5f});
    badge_->setPosition(40.0f, 35.0f);
    badge_->setVisible(false);
    // The badge's order of 3 draws it above the light, which is added with the default order. As
    // children of the button, both move with it.
    facebookButton_->addChild(badge_, 3);
    return true;
}

SHScrollPage* KZLobbyScene::getScrollPage() {
    // Builds the pager once and afterwards hands back the same one, until removeScrollPage clears
    // the pointer.
    if (scrollPage_) {
        return scrollPage_;
    }
    engine::Layer* container = engine::Layer::create();
    // Room for both pages side by side: 836 by 320.
    container->setContentSize({2.0f * kPagerView.width, kPagerView.height});
    container->setPosition(0.0f, 0.0f);
    scrollPage_ = SHScrollPage::create(kPagerView, container);
    scrollPage_->setPosition(30.0f, 0.0f);
    scrollPage_->setIndicatorDelegate(this);
    scrollPage_->setDirection(engine::ScrollView::Direction::Horizontal);
    addChild(scrollPage_);

    const int reached =
        engine::UserDefault::getInstance()->getIntegerForKey(SHStoredKeys::kScene, 0);
    chapterButtons_.clear();
    for (int page = 0; page < 2; ++page) {
        engine::Layer* layer = engine::Layer::create();
        std::vector<engine::MenuItem*> items;
        for (int slot = 0; slot < kChaptersPerPage; ++slot) {
            const int chapter = kChaptersPerPage * page + slot;
            engine::MenuItemSprite* item = nullptr;
            // Three kinds of slot: a filler past the last chapter, an open chapter up to the one
            // reached, and a locked one beyond it. With 1 reached, chapters 0 and 1 are open and
            // chapter 2 is locked. Fillers and locked chapters share the same click handler.
            if (chapter >= kChapters) {
                item = KZScreenParts::button(
                    "c6.png", "c6.png", [this](engine::Ref* sender) { clicklockedScene(sender); });
            } else if (chapter <= reached) {
                item = KZScreenParts::button(
                    KZScreenParts::localised(chapterPicture("c%d.png", chapter)),
                    KZScreenParts::localised(chapterPicture("c%d-1.png", chapter)),
                    [this](engine::Ref* sender) { clickScene(sender); });
            } else {
                const std::string locked =
                    KZScreenParts::localised(chapterPicture("c%d-2.png", chapter));
                item = KZScreenParts::button(
                    locked, locked, [this](engine::Ref* sender) { clicklockedScene(sender); });
            }
            if (!item) {
                // Leaves a gap where the missing button would be, because positions come from the
                // slot and not from the number of items made.
                continue;
            }
            if (chapter < kChapters) {
                // The tag is how clickScene finds its chapter. The place in chapterButtons_ would
                // not do, since a skipped button shifts the later ones.
                KZScreenParts::tagWithIndex(item, chapter);
                chapterButtons_.push_back(item);
            }
            item->setPosition(static_cast<float>(slot) * kSlotStep + kSlotLeft, 160.0f);
            items.push_back(item);
        }
        engine::Menu* menu = engine::Menu::createWithItems(items);
        menu->setPosition(0.0f, 0.0f);
        layer->addChild(menu, 2);
        scrollPage_->addPage(layer);
    }

    leftArrow_ = KZScreenParts::button("jiantou1.png", "jiantou2.png",
                                       [this](engine::Ref* sender) { clickLeft(sender); });
    rightArrow_ = KZScreenParts::button("jiantou3.png", "jiantou4.png",
                                        [this](engine::Ref* sender) { clickRight(sender); });
    if (leftArrow_) {
        leftArrow_->setAnchorPoint({0.0f, 0.5f});
        leftArrow_->setPosition(-10.0f, 160.0f);
    }
    if (rightArrow_) {
        rightArrow_->setAnchorPoint({1.0f, 0.5f});
        rightArrow_->setPosition(designSize_.width + 10.0f, 160.0f);
    }
    addChild(KZScreenParts::menuAtOrigin({leftArrow_, rightArrow_}));
    // Opens the page that holds the chapter reached, without an animation: at three chapters a
    // page, chapter 4 is on page 1. It comes after the arrows are made, so gotoPage has them to
    // show or hide.
    scrollPage_->gotoPage(reached / kChaptersPerPage, 0.0f);
    return scrollPage_;
}

void KZLobbyScene::removeScrollPage() {
    if (scrollPage_) {
        scrollPage_->removeFromParent();
        scrollPage_ = nullptr;
    }
    // Both arrows sit in one menu, so removing the left one's parent takes the right one along.
    // The pointers are cleared afterwards because the buttons may be gone with it.
    if (leftArrow_ && leftArrow_->getParent()) {
        leftArrow_->getParent()->removeFromParent();
    }
    leftArrow_ = nullptr;
    rightArrow_ = nullptr;
    chapterButtons_.clear();
}

void KZLobbyScene::gotoPage(int page) {
    const int pages = scrollPage_ ? scrollPage_->getPagesNumber() : 0;
    if (leftArrow_) {
        leftArrow_->setVisible(page != 0);
    }
    if (rightArrow_) {
        // Hidden on the last page: of 2 pages, page 1 gives 1 + 1 = 2. The left arrow is hidden on
        // page 0 in the same way.
        rightArrow_->setVisible(page + 1 != pages);
    }
}

void KZLobbyScene::clickLeft(engine::Ref* sender) {
    if (scrollPage_) {
        scrollPage_->clickLeftWithoutScroll(sender);
    }
}

void KZLobbyScene::clickRight(engine::Ref* sender) {
    if (scrollPage_) {
        scrollPage_->clickRightWithoutScroll(sender);
    }
}

void KZLobbyScene::clickScene(engine::Ref* sender) {
    // A swipe that starts on a chapter ends as a click on it too; once the pager has moved, that
    // click is dropped.
    if (scrollPage_ && scrollPage_->getIsMoved()) {
        return;
    }
    KZScreenParts::playClick();
    const int chapter = KZScreenParts::taggedIndex(sender);
    engine::UserDefault* preferences = engine::UserDefault::getInstance();
    // Remembers the chapter chosen last and writes it out before the level dialog opens.
    preferences->setIntegerForKey(SHStoredKeys::kLastScene, chapter);
    preferences->flush();
    SHUI::SHDialogQueue::shareQueue()->insertDialog(KZSelectLevelLayer::create(chapter), 0);
}

void KZLobbyScene::unlockSceneRefresh() {
    // An unlocked chapter needs other pictures and another click handler, so the buttons are made
    // anew instead of being changed. The new pager opens on the page of the chapter now reached.
    removeScrollPage();
    getScrollPage();
}

void KZLobbyScene::clickLife(engine::Ref* /*sender*/) {
    KZScreenParts::playClick();
    SHUI::SHDialogQueue::shareQueue()->insertDialog(KZNoMoreLifeDlg::create(), 0);
}

void KZLobbyScene::clickCoins(engine::Ref* /*sender*/) {
    KZScreenParts::playClick();
    BRUtility::popShop();
}

void KZLobbyScene::clickShop(engine::Ref* /*sender*/) {
    KZScreenParts::playClick();
    BRUtility::popShop();
}

void KZLobbyScene::clickSetting(engine::Ref* /*sender*/) {
    KZScreenParts::playClick();
    SHUI::SHDialogQueue::shareQueue()->insertDialog(KZSettingDlg::create(), 0);
}

void KZLobbyScene::keyBackClicked() {
    DDSharers::showExitConfirmDlg();
}

void KZLobbyScene::observeWhileOnStage() {
    // Each name added here must also be in the list in onExit, or the observer would outlive the
    // stage and be registered again on the next entry.
    engine::NotificationCenter& center = engine::NotificationCenter::getInstance();
    center.addObserver(this, kLifeAskNotification, [this](engine::Ref*) { ShowASLife(); });
    center.addObserver(this, kLifeEndNotification, [this](engine::Ref*) { UnShowASLife(); });
    // A Facebook login reported by notification ends with the same steps as a binding made from
    // this screen.
    center.addObserver(this, kFacebookLoggedIn,
                       [this](engine::Ref*) { uploadFaceBookDidFinishUI(); });
    center.addObserver(this, BKDataShare::kRefreshNotification,
                       [this](engine::Ref*) { refreshUI(); });
    center.addObserver(this, DDAD::kNotification, [this](engine::Ref*) { didReceiveTJ(); });
}

void KZLobbyScene::onEnter() {
    SHKeyPadScence::onEnter();
    // Comes before the friends' polls start, so that their first answer already finds an observer
    // to light the button.
    observeWhileOnStage();
    schedule([this](float seconds) { updateLifeCountDown(seconds); }, kCountdownKey,
             kCountdownSeconds);
    AppDelegate::showPendingMessages();
    if (isBoundToFacebook()) {
        BKDataShare::shareData()->StartLifeSchedule();
    }
    DataManage* navigation = DataManage::shareData();
    // Another screen can ask through DataManage for the weapon upgrade; it then opens over the
    // lobby for the chapter and level noted there.
    if (navigation->getIsGotoUpgrade()) {
        KZWeaponUpgrade::showInDialog(static_cast<unsigned>(navigation->chapterIndex),
                                      static_cast<unsigned>(navigation->levelIndex));
    }
    // Lives and coins may have changed while another scene was running, and the countdown's first
    // tick is still to come.
    refreshUI();
    engine::AudioEngine::getInstance().playBackgroundMusic(kMusic, true);
}

void KZLobbyScene::onExit() {
    engine::NotificationCenter& center = engine::NotificationCenter::getInstance();
    for (const char* name : {kLifeAskNotification, kLifeEndNotification, kFacebookLoggedIn,
                             BKDataShare::kRefreshNotification, DDAD::kNotification}) {
        center.removeObserver(this, name);
    }
    unschedule(kCountdownKey);
    // The counterpart of the start in onEnter. A player who was bound during this visit passes the
    // check too, because the flag is stored before the polls are started.
    if (isBoundToFacebook()) {
        BKDataShare::shareData()->StopLifeSchedule();
    }
    SHKeyPadScence::onExit();
}

void KZLobbyScene::updateLifeCountDown(float /*seconds*/) {
    BKDataShare* data = BKDataShare::shareData();
    const unsigned lives = data->lives();
    // Below the full number of lives the label shows the time left to the next step of the
    // countdown; at that number or above it, the word for full.
    countdownLabel_->setString(lives < BKDefaults::fullLives
                                   ? BKDataShare::formatlastTime(data->getLastTimeOfLifeCountdown())
                                   : text("Full"));
    livesLabel_->setString(livesText(lives));
}

void KZLobbyScene::refreshUI() {
    // Changes only the two amounts; the countdown text is left to its own timer.
    livesLabel_->setString(livesText(BKDataShare::shareData()->lives()));
    coinsLabel_->setString(std::to_string(KZWeaponGrades::storedCoins()));
}

void KZLobbyScene::nextFrame(const char* key, void (KZLobbyScene::*fn)()) {
    // A delay of 0 runs the method once in the scheduler's next step, after the current callback
    // has returned. Each kind of task has its own key, so one does not stand in for another.
    scheduleOnce([this, fn](float) { (this->*fn)(); }, key, 0.0f);
}

void KZLobbyScene::didReceiveTJ() {
    // Puts off the refresh of lives and coins in the same way, out of the notification's own call.
    nextFrame("KZLobbyScene::didReceiveTJUI", &KZLobbyScene::refreshUI);
}
