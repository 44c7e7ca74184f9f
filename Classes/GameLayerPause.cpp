// Pausing a level: the panel slides in, then the director stops, and with it the level timer,
// the per-frame tests, cooldowns, projectiles and every other action of the scene.

#include "Classes/DataManage.h"
#include "Classes/DesignArea.h"
#include "Classes/GameCombat.h"
#include "Classes/GameLayer.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/CallFunc.h"
#include "engine/core/DelayTime.h"
#include "engine/core/Director.h"
#include "engine/core/MoveActions.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

namespace {

constexpr float W = static_cast<float>(DesignArea::W);
constexpr float H = static_cast<float>(DesignArea::H);
constexpr float kLeaveSeconds = 0.3f;

}  // namespace

void GameLayer::PauseGame_Btn() {
    engine::AudioEngine::getInstance().playEffect("ALL_Btn.wav");
    showKnifeHint(false);
    DataManage::shareData()->isPaused = true;

    buildPopLayer();
    resumeItem_ = panelItem(localisedFile("Resume.png"), localisedFile("Resume_1.png"),
                            &GameLayer::ReSumeGame);
    addRestartAndMenuItems();
    // Nothing answers until the panel is in and the scene is frozen.
    for (engine::MenuItemSprite* item : {resumeItem_, restartItem_, menuItem_}) {
        item->setEnabled(false);
    }
    slideIn(resumeItem_, 0.7f * H, 0.0f);
    slideIn(restartItem_, 0.5f * H, 0.2f);
    slideIn(menuItem_, 0.3f * H, 0.4f, engine::CallFunc::create([this] { PauseGame(); }));
}

void GameLayer::showKnifeHint(bool shown) {
    if (!knifeHintShowing_) {
        return;
    }
    for (engine::Sprite* hint : {knifeHintSprite_, knifeRangeSprite_}) {
        if (hint) {
            hint->setVisible(shown);
        }
    }
}

void GameLayer::PauseGame() {
    engine::AudioEngine::getInstance().pauseBackgroundMusic();
    for (engine::MenuItemSprite* item : {resumeItem_, restartItem_, menuItem_}) {
        item->setEnabled(true);
    }
    engine::Director::getInstance().pause();
}

void GameLayer::ReSumeGame() {
    engine::AudioEngine::getInstance().playEffect("ALL_Btn.wav");
    showKnifeHint(true);
    if (pauseButton_) {
        pauseButton_->setEnabled(false);
    }
    DataManage::shareData()->isPaused = false;
    engine::Director::getInstance().resume();
    // The panel is on its way out: a second Resume, or a Restart now, would act on a level
    // that is already running again.
    panelMenu_->setEnabled(false);

    const float outside = W + resumeItem_->getContentSize().width;
    resumeItem_->runAction(engine::MoveTo::create(kLeaveSeconds, engine::Point(outside, 0.7f * H)));
    restartItem_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.2f),
         engine::MoveTo::create(kLeaveSeconds, engine::Point(outside, 0.5f * H))}));
    menuItem_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.3f),
         engine::MoveTo::create(kLeaveSeconds, engine::Point(outside, 0.3f * H)),
         engine::CallFunc::create([this] {
             RemovePopLayer();
             SetPause_True();
         })}));
}

void GameLayer::SetPause_True() {
    engine::AudioEngine::getInstance().resumeBackgroundMusic();
    // The last wave may have been decided while the panel was leaving.
    const int phase = levelTimer_->phase();
    const bool decided = phase == kPhaseWon || phase == kPhaseLost || phase == kPhaseStopped;
    const bool heroDead = combat_ && combat_->hero().IsDead();
    if (pauseButton_ && !decided && !heroDead) {
        pauseButton_->setEnabled(true);
    }
}
