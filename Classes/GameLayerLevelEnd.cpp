// The end of a level: coins, progress, the counting panel and the ways out of the level.

#include "Classes/DataManage.h"
#include "Classes/DesignArea.h"
#include "Classes/EndLevelLayer.h"
#include "Classes/GameCombat.h"
#include "Classes/GameLayer.h"
#include "Classes/GameSprites.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/CallFunc.h"
#include "engine/core/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/MoveActions.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "engine/core/UserDefault.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/TransitionFade.h"
#include "server/BKDataShare.h"
#include "support/store/SHStoredKeys.h"
#include "ui/dialog/SHPopLayer.h"
#include "ui/label/QBImageLabelSprite.h"

namespace {

constexpr float W = static_cast<float>(DesignArea::W);
constexpr float H = static_cast<float>(DesignArea::H);
constexpr float kSlideSeconds = 0.3f;
constexpr float kCountSeconds = 0.1f;
constexpr float kCountSpacing = -2.0f;
constexpr std::uint8_t kDimOpacity = 125;
constexpr float kSceneFadeSeconds = 0.3f;
// Each key names one counting timer. countUp stops the timer by the key it is handed, so a counter
// must be scheduled under the same key that its handler passes on.
const char* const kCurMoneyKey = "GameLayer::Draw_Number_Jump_CurMoney";
const char* const kRewardMoneyKey = "GameLayer::Draw_Number_Jump_RewardMoney";
const char* const kAllMoneyKey = "GameLayer::Draw_Number_Jump_AllMoney";
const char* const kSceneUnlocked = "NOTIFICATION_SCENE_UNLOCKED";

void playButtonSound() {
    engine::AudioEngine::getInstance().playEffect("ALL_Btn.wav");
}

}  // namespace

void GameLayer::SetCurrent_Scene_Pass() {
    engine::UserDefault* preferences = engine::UserDefault::getInstance();
    preferences->setIntegerForKey(SHStoredKeys::kLastScene, sceneIndex_);
    preferences->flush();
}

// Moves the level in memory on by one, then raises the stored progress if the new place lies
// beyond it. The members change even when nothing is stored, and GameSuccess builds its panel from
// the changed values.
void GameLayer::UpData_Scene_Pass() {
    if (stageIndex_ < kChapterLevels - 1) {
        ++stageIndex_;
    } else {
        ++sceneIndex_;
        stageIndex_ = 0;
    }
    engine::UserDefault* preferences = engine::UserDefault::getInstance();
    const int storedScene = preferences->getIntegerForKey(SHStoredKeys::kScene, 0);
    const int storedStage = preferences->getIntegerForKey(SHStoredKeys::kStage, 0);
    // Chapter and level are joined into one running number for the comparison. With 5 levels a
    // chapter, stored chapter 1 level 3 is 8 and reaching chapter 2 level 0 is 10, so it is
    // stored; replaying an early level never lowers progress.
    if (storedScene * kChapterLevels + storedStage >= sceneIndex_ * kChapterLevels + stageIndex_) {
        return;
    }
    if (storedScene < sceneIndex_) {
        // Past the last chapter there is nothing to unlock.
        if (sceneIndex_ == kGameChapters) {
            // sceneIndex_ stays at kGameChapters here, which is how Button_Move_Cartoon recognises
            // the finished game.
            return;
        }
        preferences->setIntegerForKey(SHStoredKeys::kScene, sceneIndex_);
        preferences->setIntegerForKey(SHStoredKeys::kStage, stageIndex_);
        preferences->flush();
        // Sent after the flush, so whoever listens can already read the new chapter from the
        // preferences.
        engine::NotificationCenter::getInstance().postNotification(kSceneUnlocked);
        return;
    }
    // Only a later level of the stored chapter gets this far, so the chapter itself need not be
    // written.
    preferences->setIntegerForKey(SHStoredKeys::kStage, stageIndex_);
    preferences->flush();
}

// Adds rewardGold_, so the caller must set it first, and call this once per level end, as each
// call pays again.
void GameLayer::payCoins() {
    coinBalance_ += rewardGold_;
    engine::UserDefault* preferences = engine::UserDefault::getInstance();
    preferences->setIntegerForKey(SHStoredKeys::kCoins, coinBalance_);
    preferences->flush();
    BKDataShare::shareData()->updateGameData();
}

void GameLayer::GameSuccess() {
    // The flag lets only the first call through, whether won or lost, so a level is paid and its
    // panel built once.
    if (!levelEndPending_) {
        return;
    }
    BKDataShare::shareData()->lifeIncrease(1);
    // Has to come before the panel: the chapter banner and the buttons below depend on the level
    // that follows.
    UpData_Scene_Pass();
    // A win pays double: 120 earned gives 240, counted on the panel as 120 gold, 120 bonus and 240
    // in total.
    rewardGold_ = 2 * goldEarned_;
    payCoins();
    levelEndPending_ = false;
    stopPlayControls();

    buildPopLayer();
    endPanelSize_ = engine::Size(W, H);
    engine::Sprite* panel = slidePanel("success.png");
    Button_Move_Cartoon();
    // Shown whenever the win leads into a new chapter, also on a replay of a chapter's last level.
    if (stageIndex_ == 0 && sceneIndex_ != kGameChapters) {
        engine::Sprite* banner = GameSprites::fromFile(localisedFile("guoguanbar.png"));
        banner->setAnchorPoint(engine::Point(0.5f, 0.18f));
        banner->setPosition(0.5f * W, -H);
        popLayer_->addChild(banner, 2);
        banner->runAction(engine::MoveTo::create(0.5f, engine::Point(0.5f * W, 0.0f)));
    }
    addCounters(panel, true, 0.46f);
    // All counters share countValue_, so it must be zero before the first one starts.
    countValue_ = 0;
    schedule([this](float) { Draw_Number_Jump_CurMoney(); }, kCurMoneyKey, kCountSeconds);
}

void GameLayer::GameFail() {
    if (!levelEndPending_) {
        return;
    }
    levelEndPending_ = false;
    // A loss pays the earned gold once, with no bonus, and leaves the progress as it is.
    rewardGold_ = goldEarned_;
    payCoins();
    stopPlayControls();

    buildPopLayer();
    // There is no next button after a loss. The two items come in 0.3 s apart.
    addRestartAndMenuItems();
    slideIn(restartItem_, 0.5f * H, 0.0f);
    slideIn(menuItem_, 0.3f * H, 0.3f);
    engine::Sprite* panel = slidePanel("fail.png");
    addCounters(panel, false, 0.43f);
    countValue_ = 0;
    schedule([this](float) { Draw_Number_Jump_CurMoney(); }, kCurMoneyKey, kCountSeconds);
}

// Lays the empty ground for a panel: the dimming and a fresh panelMenu_. It must run before
// panelItem or slidePanel, which add to what it creates.
void GameLayer::buildPopLayer() {
    RemovePopLayer();
    SHPopLayer* layer = SHPopLayer::popLayer();
    // The layer must not close itself on a touch; the player leaves through the buttons.
    layer->setIsSelfDismiss(false);
    // The game layer already fits the design area to the window; the panel covers the whole
    // window, side strips included, so no touch reaches the field behind it.
    layer->setTouchFrame(windowTouchFrame());
    addChild(layer, kDepthPopLayer);
    popLayer_ = layer;

    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimOpacity));
    coverWindow(dim);
    layer->addChild(dim, 0);
    panelMenu_ = engine::Menu::create();
    panelMenu_->setPosition(0.0f, 0.0f);
    layer->addChild(panelMenu_, 1);
    // The items of an earlier panel no longer count; each panel sets only those it has, and the
    // rest stay null.
    resumeItem_ = restartItem_ = menuItem_ = nextItem_ = nullptr;
}

engine::MenuItemSprite* GameLayer::panelItem(const std::string& normal, const std::string& selected,
                                             void (GameLayer::*callback)()) {
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(
        GameSprites::fromFile(normal), GameSprites::fromFile(selected), nullptr,
        [this, callback](engine::Ref*) { (this->*callback)(); });
    // Anchored at the middle of the right edge, so that x = W puts an item flush with the right
    // side of the field.
    item->setAnchorPoint(engine::Point(1.0f, 0.5f));
    panelMenu_->addChild(item);
    return item;
}

void GameLayer::addRestartAndMenuItems() {
    restartItem_ = panelItem(localisedFile("Restart.png"), localisedFile("Restart_1.png"),
                             &GameLayer::ReStartGame);
    menuItem_ =
        panelItem(localisedFile("ToMenu.png"), localisedFile("ToMenu_1.png"), &GameLayer::GoToMenu);
}

void GameLayer::slideIn(engine::MenuItemSprite* item, float y, float delay,
                        engine::FiniteTimeAction* then) {
    // With the right-edge anchor, this puts the item's left edge exactly at W, just out of sight.
    item->setPosition(W + item->getContentSize().width, y);
    std::vector<engine::FiniteTimeAction*> steps;
    if (delay > 0.0f) {
        steps.push_back(engine::DelayTime::create(delay));
    }
    steps.push_back(engine::MoveTo::create(kSlideSeconds, engine::Point(W, y)));
    // The optional action runs once the item has arrived.
    if (then) {
        steps.push_back(then);
    }
    item->runAction(engine::Sequence::create(steps));
}

engine::Sprite* GameLayer::slidePanel(const std::string& image) {
    engine::Sprite* panel = GameSprites::fromFile(localisedFile(image));
    // The mirror image of slideIn: anchored on the left, the panel starts one width outside and
    // comes to rest against the left side.
    panel->setAnchorPoint(engine::Point(0.0f, 0.5f));
    panel->setPosition(-panel->getContentSize().width, 0.5f * H);
    popLayer_->addChild(panel, 1);
    panel->runAction(engine::MoveTo::create(kSlideSeconds, engine::Point(0.0f, 0.5f * H)));
    return panel;
}

void GameLayer::addCounters(engine::Sprite* panel, bool withBonus, float goldY) {
    const engine::Size size = panel->getContentSize();
    goldCountLabel_ = digitLabel("z");
    goldCountLabel_->setPosition(0.6f * size.width, goldY * size.height - 5.0f);
    panel->addChild(goldCountLabel_, 1);
    // Null stands for a panel without a bonus, which Draw_Number_Jump_CurMoney checks before it
    // starts the bonus counter.
    bonusCountLabel_ = nullptr;
    if (withBonus) {
        bonusCountLabel_ = digitLabel("z");
        bonusCountLabel_->setPosition(0.6f * size.width, 0.33f * size.height - 7.0f);
        panel->addChild(bonusCountLabel_, 1);
    }
    totalCountLabel_ = digitLabel("z");
    totalCountLabel_->setPosition(0.4f * size.width, 0.13f * size.height - 6.0f);
    panel->addChild(totalCountLabel_, 1);
}

void GameLayer::Button_Move_Cartoon() {
    // After the last chapter there is no level to go on to or restart, so only the next button
    // appears, and gameCompleted_ makes NextLevel open the closing scene.
    if (sceneIndex_ == kGameChapters) {
        gameCompleted_ = true;
        nextItem_ = panelItem("next.png", "next_1.png", &GameLayer::NextLevel);
        slideIn(nextItem_, 0.5f * H, 0.0f);
        return;
    }
    gameCompleted_ = false;
    nextItem_ =
        panelItem(localisedFile("next.png"), localisedFile("next_1.png"), &GameLayer::NextLevel);
    addRestartAndMenuItems();
    // The delays of 0, 0.2 and 0.4 s bring the buttons in one after another, from top to bottom.
    slideIn(nextItem_, 0.7f * H, 0.0f);
    slideIn(restartItem_, 0.5f * H, 0.2f);
    slideIn(menuItem_, 0.3f * H, 0.4f);
}

// Shows the value from before the step, so the last tick shows exactly the target; true when
// the counter is done and has handed over.
bool GameLayer::countUp(QBImageLabelSprite* label, int target, const char* key) {
    label->setTextWithSpace(decimal(countValue_), kCountSpacing, QBImageLabelSpriteFileTypeImage);
    // Larger sums take larger steps, so the count stays short: a target of 200 grows by at least
    // 10 a tick. Below 20 the division gives 0 and only the random part moves the counter on. A
    // target of 0 is finished on the first tick.
    countValue_ += target / 20 + random_->below(10);
    engine::AudioEngine::getInstance().playEffect("number.wav");
    if (countValue_ < target) {
        return false;
    }
    label->setTextWithSpace(decimal(target), kCountSpacing, QBImageLabelSpriteFileTypeImage);
    unschedule(key);
    // Leaves the shared value at zero for the next counter in the chain.
    countValue_ = 0;
    return true;
}

void GameLayer::Draw_Number_Jump_CurMoney() {
    if (!countUp(goldCountLabel_, goldEarned_, kCurMoneyKey)) {
        return;
    }
    const bool heroDead = combat_ && combat_->hero().IsDead();
    // The bonus is counted only if all zombies were killed, the hero lives and the panel has a
    // bonus label; otherwise the count goes straight to the total.
    if (killedCount_ >= schedule_.totalZombies && !heroDead && bonusCountLabel_) {
        schedule([this](float) { Draw_Number_Jump_RewardMoney(); }, kRewardMoneyKey, kCountSeconds);
    } else {
        schedule([this](float) { Draw_Number_Jump_AllMoney(); }, kAllMoneyKey, kCountSeconds);
    }
}

void GameLayer::Draw_Number_Jump_RewardMoney() {
    // Counts to goldEarned_ again, because the bonus of a win equals the gold earned.
    if (countUp(bonusCountLabel_, goldEarned_, kRewardMoneyKey)) {
        schedule([this](float) { Draw_Number_Jump_AllMoney(); }, kAllMoneyKey, kCountSeconds);
    }
}

void GameLayer::Draw_Number_Jump_AllMoney() {
    // The last counter of the chain, so the result is not needed; countUp has already stopped the
    // timer.
    countUp(totalCountLabel_, rewardGold_, kAllMoneyKey);
}

void GameLayer::NextLevel() {
    playButtonSound();
    if (gameCompleted_) {
        // Keeps a second tap from starting another scene change during the fade.
        panelMenu_->setEnabled(false);
        engine::Director::getInstance().replaceScene(
            engine::TransitionFade::create(kSceneFadeSeconds, EndLevelLayer::scene()));
        return;
    }
    // After a win these members already name the following level.
    reopenLevel(sceneIndex_, stageIndex_);
}

void GameLayer::ReStartGame() {
    playButtonSound();
    // Uses the level the scene was started with, since a win has moved sceneIndex_ and stageIndex_
    // on.
    reopenLevel(startSceneIndex_, startStageIndex_);
}

void GameLayer::GoToMenu() {
    playButtonSound();
    leaveLevel(false);
}

// The wanted level is handed over through the shared DataManage, because this scene is about to be
// popped.
void GameLayer::reopenLevel(int chapter, int level) {
    DataManage* navigation = DataManage::shareData();
    navigation->chapterIndex = chapter;
    navigation->levelIndex = level;
    leaveLevel(true);
}

void GameLayer::leaveLevel(bool reopen) {
    // A second tap before the scene has gone would pop the menu below it too.
    panelMenu_->setEnabled(false);
    engine::Director& director = engine::Director::getInstance();
    // Play may have been paused when the player leaves, and a paused director would keep the scene
    // below from being updated.
    director.resume();
    // Set before the pop, so that the scene below finds it when it returns.
    DataManage::shareData()->setIsGotoUpgrade(reopen);
    director.popScene();
}
