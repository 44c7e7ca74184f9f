/*
 * Builds one level, keeps it fitted to the window and clears it away when play ends. A static
 * create makes the layer and runs init, which reads the level and weapon table, then starts the
 * repeating tick; hero, labels and combat_ come later, in onEnter. Each tick hands the kill count
 * and hero life to levelTimer_, which answers through the listener methods. Code that can run
 * before onEnter must therefore allow for a null combat_. Window changes arrive as a notification
 * and go through windowResized, which recomputes scale and position before anything derived from
 * them.
 */
#include "Classes/GameLayer.h"

#include "Classes/DrawLines.h"

#include "Classes/DataManage.h"
#include "Classes/DesignArea.h"
#include "Classes/EnginePreferences.h"
#include "Classes/GameCombat.h"
#include "Classes/GameContent.h"
#include "Classes/GameResources.h"
#include "Classes/GameSprites.h"
#include "Classes/ProcessRandomSource.h"
#include "Classes/ZombieSprite.h"
#include "engine/base/Log.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/CallFunc.h"
#include "engine/core/Director.h"
#include "engine/core/FadeActions.h"
#include "engine/core/LayerColor.h"
#include "engine/core/MessageBox.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "engine/core/TextureCache.h"
#include "engine/core/UserDefault.h"
#include "engine/platform/PlatformNotifications.h"
#include "server/BKDefaults.h"
#include "support/layout/SHUtility.h"
#include "support/store/SHStoredKeys.h"
#include "ui/dialog/SHPopLayer.h"
#include "ui/label/QBImageLabelSprite.h"

namespace {

constexpr float W = static_cast<float>(DesignArea::W);
constexpr float H = static_cast<float>(DesignArea::H);
constexpr float kTimerInterval = 0.1f;
constexpr float kClearFadeSeconds = 0.5f;
const char* const kTimerKey = "GameLayer::OnTimerEvent";

// Fills the strip between the fitted design area and one edge of a wider window.
engine::Sprite* sideBar(const engine::Size& window, float fittedWidth, bool left) {
    engine::Sprite* bar = GameSprites::fromFile("bg_Frame.png");
    const engine::Size size = bar->getContentSize();
    // A picture without a size keeps its own scale, which avoids dividing by zero. Otherwise, with
    // a window 1000 wide and a fitted width of 800, each bar must be 100 wide, so a picture 50
    // wide is scaled by 2.
    if (size.width > 0.0f && size.height > 0.0f) {
        bar->setScaleX((window.width - fittedWidth) * 0.5f / size.width);
        bar->setScaleY(window.height / size.height);
    }
    // Anchored at the window's outer edge, so the bar reaches inward exactly as far as the design
    // area.
    bar->setAnchorPoint(engine::Point(left ? 0.0f : 1.0f, 0.5f));
    bar->setPosition(left ? 0.0f : window.width, window.height * 0.5f);
    return bar;
}

}  // namespace

engine::Scene* GameLayer::scene() {
    return scene(std::make_unique<ProcessRandomSource>(), nullptr);
}

engine::Scene* GameLayer::scene(std::unique_ptr<RandomSource> random, std::string* rejection) {
    GameLayer* layer = create(std::move(random), rejection);
    if (!layer) {
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::create();
    // The level fits itself to the window whenever it changes; see windowResized.
    scene->setFollowsWindow(true);
    scene->addChild(layer);
    // The bars are children of the scene, not of the layer, so the layer's scale does not apply to
    // them.
    layer->placeSideBars(scene);
    return scene;
}

GameLayer* GameLayer::create() {
    return create(std::make_unique<ProcessRandomSource>(), nullptr);
}

GameLayer* GameLayer::create(std::unique_ptr<RandomSource> random, std::string* rejection) {
    auto* layer = new GameLayer();
    if (layer->init(std::move(random), rejection)) {
        layer->autorelease();
        return layer;
    }
    // Autorelease has not been called yet on this path, so the layer is deleted directly. The
    // destructor then also undoes what a partly finished init had registered.
    delete layer;
    return nullptr;
}

GameLayer::~GameLayer() {
    // The observer's callback captures this, so it must be gone before the layer is.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    // The flag is shared through DataManage and outlives the layer; a level left while paused
    // would otherwise hand it on still set.
    DataManage::shareData()->isPaused = false;
}

bool GameLayer::init(std::unique_ptr<RandomSource> random, std::string* rejection) {
    random_ = std::move(random);
    engine::TextureCache::getInstance()->removeUnusedTextures();
    preloadedPictures_ = GameResources::preloadPictures();
    if (!SHKeyPadScence::init()) {
        // This failure leaves rejection untouched; only readLevel fills it.
        return false;
    }
    designSize_ = engine::Size(W, H);
    centreOnWindow();
    // Observed from the start, not only on the stage: a level below another scene still follows.
    engine::NotificationCenter::getInstance().addObserver(
        this, engine::kEventWindowResized, [this](engine::Ref*) { windowResized(); });

    killedCount_ = 0;
    goldEarned_ = 0;
    rewardGold_ = 0;
    knifeHintShowing_ = false;
    levelEndPending_ = true;
    DataManage* navigation = DataManage::shareData();
    navigation->isPaused = false;

    // These points are in design units, so the layer's scale carries them along and a resize need
    // not recompute them.
    gunPivot_ = engine::Point(0.9f * W + 15.0f, 0.54f * H + 12.0f);
    heroPoint_ = engine::Point(0.9f * W - 13.0f, 0.49f * H + 6.0f);
    knifeUpPoint_ = engine::Point(0.92f * W, 0.55f * H);
    knifeDownPoint_ = engine::Point(0.9f * W, 0.49f * H + 5.0f);

    // The start pair keeps the level that was launched, while the other pair moves on to the next
    // level after a win.
    sceneIndex_ = startSceneIndex_ = navigation->chapterIndex;
    stageIndex_ = startStageIndex_ = navigation->levelIndex;
    SetCurrent_Scene_Pass();

    if (!readLevel(rejection)) {
        return false;
    }
    // Needs the schedule that readLevel has just built, so it cannot be made earlier.
    levelTimer_ = std::make_unique<LevelTimer>(schedule_, *this);
    schedule([this](float) { OnTimerEvent(); }, kTimerKey, kTimerInterval);
    DrawBack();
    knifeTrail_ = DrawLines::create();
    addChild(knifeTrail_, kDepthKnifeTrail);
    return true;
}

// Both files are read and checked before any member is assigned, so a refusal leaves no
// half-loaded level. random_ must already be set, because building the schedule draws from it.
bool GameLayer::readLevel(std::string* rejection) {
    LoadResult<_GlobleInfo> level = GameContent::readLevel(sceneIndex_, stageIndex_);
    if (!level.ok()) {
        refuse(level.error, rejection);
        return false;
    }
    LoadResult<WeaponCatalog> catalog = GameContent::readWeaponCatalog();
    if (!catalog.ok()) {
        refuse(catalog.error, rejection);
        return false;
    }
    levelHeader_ = std::move(*level.value);
    // Keeps the full life, since levelHeader_.heroHp is the running value that setHeroHp changes.
    heroMaxHp_ = levelHeader_.heroHp;
    EnginePreferences preferences;
    weaponTable_ = WeaponTable::InitWeaponData(*catalog.value, preferences);
    schedule_ = SpawnSchedule::build(levelHeader_, *random_);
    return true;
}

void GameLayer::refuse(const std::string& message, std::string* rejection) {
    // The box is the one place the reason goes: it is logged with it.
    engine::showMessageBox(message, "Level cannot be played");
    if (rejection) {
        *rejection = message;
    }
}

// The design area fitted into the window and centred, with the strips left over on either side
// (or above and below) left to the scene's side bars.
void GameLayer::centreOnWindow() {
    const engine::Size window = engine::Director::getInstance().getWinSize();
    const float scale = SHSupports::SHUtility::calculateFitScaleTimes(designSize_, window);
    setIgnoreAnchorPointForPosition(false);
    setContentSize(designSize_);
    // With the anchor at the lower left, the position below is that corner: an area fitted to 900
    // in a window 1000 wide starts at x = 50.
    setAnchorPoint(engine::Point(0.0f, 0.0f));
    setScale(scale);
    setPosition((window.width - scale * designSize_.width) * 0.5f,
                (window.height - scale * designSize_.height) * 0.5f);
}

void GameLayer::placeSideBars(engine::Node* scene) {
    // Old bars are collected first and removed afterwards, so the child list does not change while
    // it is being walked.
    std::vector<engine::Node*> old;
    for (engine::Node* child : scene->getChildren()) {
        if (child->getTag() == kTagSideBar) {
            old.push_back(child);
        }
    }
    for (engine::Node* bar : old) {
        scene->removeChild(bar, true);
    }
    const engine::Size window = engine::Director::getInstance().getWinSize();
    const float fittedWidth =
        W * SHSupports::SHUtility::calculateFitScaleTimes(designSize_, window);
    if (fittedWidth < window.width) {
        scene->addChild(sideBar(window, fittedWidth, true), 1, kTagSideBar);
        scene->addChild(sideBar(window, fittedWidth, false), 1, kTagSideBar);
    }
}

void GameLayer::windowResized() {
    centreOnWindow();
    // There is no parent yet if the window changes between init and the layer being added to its
    // scene.
    if (getParent()) {
        placeSideBars(getParent());
    }
    std::vector<engine::Node*> covers;
    for (engine::Node* parent : {static_cast<engine::Node*>(this), popLayer_}) {
        for (engine::Node* child : parent ? parent->getChildren() : std::vector<engine::Node*>{}) {
            if (child->getTag() == kTagCoversWindow) {
                covers.push_back(child);
            }
        }
    }
    for (engine::Node* cover : covers) {
        // The cast relies on coverWindow being the one that sets this tag, and it takes only
        // colour layers.
        coverWindow(static_cast<engine::LayerColor*>(cover));
    }
    if (auto* panel = dynamic_cast<SHPopLayer*>(popLayer_)) {
        panel->setTouchFrame(windowTouchFrame());
    }
}

void GameLayer::coverWindow(engine::LayerColor* layer) {
    layer->setTag(kTagCoversWindow);
    layer->setContentSize(screenSize());
    layer->setPosition(screenOrigin());
}

engine::Rect GameLayer::windowTouchFrame() const {
    const engine::Point origin = screenOrigin();
    const engine::Size screen = screenSize();
    // The frame's y is its top edge: an origin at y = -50 with a height of 740 gives 690.
    return engine::Rect(origin.x, origin.y + screen.height, screen.width, screen.height);
}

engine::Point GameLayer::screenOrigin() const {
    // The window's lower left corner in layer units. With the layer at x = 50 and scale 0.5 this
    // is x = -100, so the 50-wide strip beside the level counts as 100 units.
    return convertToNodeSpace(engine::Point(0.0f, 0.0f));
}

engine::Size GameLayer::screenSize() const {
    const engine::Size window = engine::Director::getInstance().getWinSize();
    // Dividing undoes the layer's scale: a window 1000 wide at scale 0.5 spans 2000 units.
    return engine::Size(window.width / getScale(), window.height / getScale());
}

void GameLayer::onEnter() {
    SHKeyPadScence::onEnter();
    // Made in the area of the scene below it, the level now fills the window's.
    windowResized();
    goldLabel_ = digitLabel("gold_");
    for (QBImageLabelSprite*& label : ammoLabels_) {
        label = digitLabel("bullet_");
    }
    DrawHero();
    DrawWeapon();
    // Made once the hero and weapons have been drawn; until then endWave and ClearALL skip the
    // combat part.
    combat_ = std::make_unique<GameCombat>(*this);
    coinBalance_ = engine::UserDefault::getInstance()->getIntegerForKey(SHStoredKeys::kCoins,
                                                                        BKDefaults::coins);
    engine::AudioEngine::getInstance().playBackgroundMusic("GameBGMusic_2.mp3", true);
}

void GameLayer::keyBackClicked() {
    // The platform bridge's exit confirmation is not part of the desktop build; the desktop
    // window's own close button ends the game.
    engine::logInfo("back key: exit confirmation requested");
}

void GameLayer::OnTimerEvent() {
    levelTimer_->OnTimerEvent({killedCount_, levelHeader_.heroHp});
}

void GameLayer::enableTouches() {
    setTouchMode(TouchMode::AllAtOnce);
    setTouchEnabled(true);
}

void GameLayer::endWave(WaveEnd ending) {
    if (ending == WaveEnd::Won) {
        stopPlayControls();
    }
    if (combat_) {
        combat_->endWave(ending);
    }
    // The records go last, after combat_ has been told of the ending. ClearALL finds zombies
    // through this list, so it has none to fade after this.
    liveZombies_.clear();
}

void GameLayer::ClearALL() {
    // The timer stops first, so that it starts no further zombies during the clearing.
    levelTimer_->stop();
    if (combat_) {
        combat_->ClearALL();
    }
    for (const _zombiedata& zombie : liveZombies_) {
        // A zombie that died earlier has already left the layer; only those still on it fade.
        for (engine::Node* child : getChildren()) {
            // Only the pointers are compared. The sprite of a zombie that has left may no longer
            // exist, so it is reached through the layer's children and never through the record.
            if (child != zombie.sprite) {
                continue;
            }
            // Ends the walk as well, so its closing callback does not fire during the fade.
            child->stopAllActions();
            child->runAction(engine::Sequence::create(
                {engine::FadeOut::create(kClearFadeSeconds),
                 engine::CallFuncN::create([this](engine::Node* node) { RemoveNode(node); })}));
            break;
        }
    }
    for (engine::Sprite* hidden : {heroSprite_, knifeUpSprite_, knifeDownSprite_, gunSprites_[0],
                                   gunSprites_[1], gunSprites_[2]}) {
        // Sprites not drawn yet are null. The others are hidden rather than removed, so the
        // members pointing to them stay valid.
        if (hidden) {
            hidden->setVisible(false);
        }
    }
}

void GameLayer::RemoveZombie(engine::Node* node) {
    RemoveNode(node);
}

void GameLayer::RemoveNode(engine::Node* node) {
    // A null node, or one that has already left this layer, is ignored, so a late callback does no
    // harm.
    if (node && node->getParent() == this) {
        removeChild(node, true);
    }
}

void GameLayer::RemovePopLayer() {
    if (popLayer_) {
        popLayer_->removeFromParentAndCleanup(true);
        // Reset because windowResized and getPopLayer take a non-null pointer to mean that a panel
        // is up.
        popLayer_ = nullptr;
    }
}
