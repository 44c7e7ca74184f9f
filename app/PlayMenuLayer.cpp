/*
 * Builds the menu shown between levels and opens levels from it. On entering, it either schedules
 * the level that DataManage asks for or leaves the player to press Play; both ways end in open(),
 * which checks the lives, launches through openLevel() and tells the callback. The label offer_
 * carries the offer as well as the reasons for a refusal, so whichever was written last is what
 * getMessage() returns.
 */
#include "app/PlayMenuLayer.h"

#include <cstdio>

#include "Classes/DataManage.h"
#include "Classes/DesignArea.h"
#include "engine/base/Log.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/core/UserDefault.h"
#include "engine/platform/PlatformNotifications.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "server/BKDataShare.h"
#include "support/layout/SHUtility.h"
#include "support/store/SHStoredKeys.h"

namespace gravelurk {

namespace {

constexpr float W = static_cast<float>(DesignArea::W);
constexpr float H = static_cast<float>(DesignArea::H);
const char* const kReopenKey = "PlayMenuLayer::reopen";

engine::LabelTTF* label(const std::string& text, float size, const engine::Color3B& colour) {
    engine::LabelTTF* line = engine::LabelTTF::create(text, "Helvetica-Bold", size);
    line->setColor(colour);
    return line;
}

}  // namespace

// When the layer cannot be made, the scene is still returned, only empty.
engine::Scene* PlayMenuLayer::scene(LevelOpened opened) {
    engine::Scene* scene = engine::Scene::create();
    if (PlayMenuLayer* layer = create(std::move(opened))) {
        scene->addChild(layer);
    }
    return scene;
}

PlayMenuLayer* PlayMenuLayer::create(LevelOpened opened) {
    auto* layer = new PlayMenuLayer();
    // A failed layer has not reached the autorelease pool yet, so it is deleted directly; after
    // autorelease() that would free it twice.
    if (!layer->initWithCallback(std::move(opened))) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

GameLauncher::Launch PlayMenuLayer::openLevel(int chapter, int level) {
    GameLauncher::Launch launch = GameLauncher::playLevel(chapter, level);
    // The life goes only after the launch has given a layer. The count is not checked here: open()
    // does that first, and other callers must do it themselves.
    if (launch.layer) {
        BKDataShare::shareData()->lifeReduce(1);
    }
    return launch;
}

PlayMenuLayer::~PlayMenuLayer() {
    // The resize observer holds a bare this, so it must not outlive the layer.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
}

bool PlayMenuLayer::initWithCallback(LevelOpened opened) {
    if (!SHKeyPadScence::init()) {
        return false;
    }
    opened_ = std::move(opened);
    SHSupports::SHUtility::scaleLayerToCenter(this, engine::Size(W, H));
    // The menu waits below every level, so it follows a resize even while it is not shown.
    engine::NotificationCenter::getInstance().addObserver(
        this, engine::kEventWindowResized, [this](engine::Ref*) {
            SHSupports::SHUtility::scaleLayerToCenter(this, engine::Size(W, H));
        });

    engine::LabelTTF* title = label("Gravelurk", 32.0f, engine::Color3B(230, 60, 40));
    title->setPosition(0.5f * W, 0.8f * H);
    addChild(title);
    // Stays empty until onEnter() fills it through showOffer().
    offer_ = label("", 16.0f, engine::Color3B(255, 255, 255));
    offer_->setPosition(0.5f * W, 0.55f * H);
    addChild(offer_);

    engine::MenuItemSprite* play =
        engine::MenuItemSprite::create(label("Play", 28.0f, engine::Color3B(255, 220, 0)),
                                       label("Play", 28.0f, engine::Color3B(255, 255, 255)),
                                       nullptr, [this](engine::Ref*) { playOffered(); });
    play->setPosition(0.5f * W, 0.35f * H);
    engine::Menu* menu = engine::Menu::create({play});
    // With the menu at the origin, the button's position reads in the layer's own coordinates,
    // like the labels'.
    menu->setPosition(0.0f, 0.0f);
    addChild(menu);

    engine::LabelTTF* hint = label("Escape quits", 12.0f, engine::Color3B(160, 160, 160));
    hint->setPosition(0.5f * W, 0.1f * H);
    addChild(hint);
    return true;
}

void PlayMenuLayer::onEnter() {
    SHKeyPadScence::onEnter();
    DataManage* navigation = DataManage::shareData();
    if (navigation->getIsGotoUpgrade()) {
        // Cleared before the level opens, so that coming back here later doesn't open it again.
        navigation->setIsGotoUpgrade(false);
        // Copied now, since the callback runs later and the shared indices may have changed by
        // then.
        const int chapter = navigation->chapterIndex;
        const int level = navigation->levelIndex;
        // The game scene is still leaving in this frame; the next level opens in the next one.
        scheduleOnce([this, chapter, level](float) { open(chapter, level); }, kReopenKey, 0.0f);
    }
    engine::AudioEngine::getInstance().playBackgroundMusic("GameBGMusic_1.mp3", true);
    // Runs before the scheduled open(), so a refusal there replaces the offer and stays readable.
    showOffer();
}

void PlayMenuLayer::showOffer() {
    engine::UserDefault* preferences = engine::UserDefault::getInstance();
    // Without stored progress both are 0, which the text below shows as chapter 1, level 1.
    chapter_ = preferences->getIntegerForKey(SHStoredKeys::kScene, 0);
    level_ = preferences->getIntegerForKey(SHStoredKeys::kStage, 0);
    BKDataShare* lives = BKDataShare::shareData();
    char text[160];
    std::snprintf(text, sizeof text, "Next: chapter %d, level %d   Lives: %u", chapter_ + 1,
                  level_ + 1, lives->lives());
    offer_->setString(text);
}

void PlayMenuLayer::playOffered() {
    engine::AudioEngine::getInstance().playEffect("ALL_Btn.wav");
    open(chapter_, level_);
}

std::string PlayMenuLayer::getMessage() const {
    return offer_->getString();
}

void PlayMenuLayer::open(int chapter, int level) {
    // Restart and Next come through here too: a lost level is not replayed for free.
    BKDataShare* lives = BKDataShare::shareData();
    // Checked before the launch, so with no lives no level scene is put up at all.
    if (lives->lives() == 0) {
        const std::string wait = BKDataShare::formatlastTime(lives->getLastTimeOfLifeCountdown());
        offer_->setString("No lives left: the next one comes in " + wait);
        return;
    }
    const GameLauncher::Launch launch = openLevel(chapter, level);
    if (!launch.layer) {
        engine::logError("level not opened: " + launch.error);
        offer_->setString("Level " + std::to_string(chapter + 1) + "-" + std::to_string(level + 1) +
                          " cannot be played");
        return;
    }
    // Called after the life is taken, and only for a level that did open. The callback may be
    // empty.
    if (opened_) {
        opened_(*launch.layer);
    }
}

void PlayMenuLayer::keyBackClicked() {
    engine::Director::getInstance().end();
}

}  // namespace gravelurk
