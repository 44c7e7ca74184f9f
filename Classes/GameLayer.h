#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/GameLayerHelpers.h"
#include "Classes/GlobleInfo.h"
#include "Classes/LevelTimer.h"
#include "Classes/LevelTimerListener.h"
#include "Classes/RandomSource.h"
#include "Classes/SpawnSchedule.h"
#include "Classes/WeaponTable.h"
#include "Classes/ZombieData.h"
#include "Classes/ZombiePath.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "ui/widget/SHKeyPadScence.h"

class DrawLines;
class GameCombat;
class QBImageLabelSprite;
struct ZombieWalkLook;
namespace engine {
class FiniteTimeAction;
class LayerColor;
class Menu;
class MenuItemSprite;
class ProgressTimer;
class Scene;
class Sprite;
}  // namespace engine

// The game scene: one layer that owns a level in play. It reads the level and the weapon
// table, draws the field, the hero and the heads-up display, and lets the 0.1-second level
// timer start the zombies wave by wave. A level file that cannot be played is refused before
// anything is built: the player is told which file and what is wrong, and stays where they were.
// GameLayer::itoa and GameLayer::GetTwoPointDistance come from GameLayerHelpers.
class GameLayer : public SHKeyPadScence, public LevelTimerListener, public GameLayerHelpers {
public:
    // The scene of the level DataManage names, with the side bars of a wide window; null when
    // the level or the weapon table was refused (rejection, when given, receives the message).
    static engine::Scene* scene();
    static engine::Scene* scene(std::unique_ptr<RandomSource> random, std::string* rejection);
    static GameLayer* create();
    // random draws the shuffle, the spawn times and the lanes; tests give a seeded one.
    static GameLayer* create(std::unique_ptr<RandomSource> random, std::string* rejection);

    ~GameLayer() override;

    // Beside the base's own init(), which it does not replace.
    using SHKeyPadScence::init;
    bool init(std::unique_ptr<RandomSource> random, std::string* rejection);
    void onEnter() override;
    // Lays the level out again for the window's new size, as a start at that size would: the
    // design area fitted and centred, the side strips, and every layer that covers the window.
    void windowResized();
    // The platform asks the player whether to quit.
    void keyBackClicked() override;
    // Every touch goes to the fight: firing, the knife and the weapon bar.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    // As an end: a knife swipe cut short by the window losing focus does not eat the next one's
    // length.
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches) override;

    // --- the level timer, every 0.1 s, and what it asks for ---------------------------------
    void OnTimerEvent();
    void StartAct() override;
    void fadeIntroDim() override;
    void Change_Scene_Cartoon(int kind) override;
    void enableTouches() override;
    void ZombieBeginMove(_zombiedata record) override;
    void disablePauseButton() override;
    void endWave(WaveEnd ending) override;
    void showVictoryBanner() override;
    // The level is won: the life comes back, progress and coins are stored, and the panel
    // counts the gold up and offers the next level, a restart or the menu. Once per level.
    void GameSuccess() override;
    // The level is lost: the gold is paid, and the panel offers a restart or the menu. Once per
    // level, and never after a win.
    void GameFail();

    // --- the level-end panel ------------------------------------------------------------------
    void Button_Move_Cartoon();
    // Moves sceneIndex/stageIndex to the level after this one and stores progress that goes
    // beyond what was stored; replaying an earlier level never lowers it.
    void UpData_Scene_Pass();
    void SetCurrent_Scene_Pass();
    // The three counters, each every 0.1 s: gold, the bonus of a clean win, the total paid.
    void Draw_Number_Jump_CurMoney();
    void Draw_Number_Jump_RewardMoney();
    void Draw_Number_Jump_AllMoney();
    void NextLevel();
    void ReStartGame();
    void GoToMenu();

    // --- pause --------------------------------------------------------------------------------
    void PauseGame_Btn();
    // The pause panel is in: the director stops, and with it every timer and action.
    void PauseGame();
    void ReSumeGame();
    void SetPause_True();

    // --- the field and the hero ---------------------------------------------------------------
    void DrawBack();
    // Puts the dust back at the left edge and lets it drift across again.
    void HuiChen_To_End();
    void DrawHero();
    void DrawWeapon();
    // The weapon buttons' callback: the sender's tag is the weapon's index (KZTypeWeapon).
    void ChangeWeapon(engine::Ref* sender);

    // --- zombies --------------------------------------------------------------------------------
    void Zombie_11_BeginMove(_zombiedata record);
    // The push of a hit on the zombie in that slot of liveZombies; nothing for displacement 0.
    void Zombie_Displacement_Back(int slot);

    // --- stopping and clearing ---------------------------------------------------------------
    // Stops play: zombies fade out, the hero is hidden, the timer idles from now on.
    void ClearALL();
    void RemoveZombie(engine::Node* node);
    void RemoveNode(engine::Node* node);
    void RemovePopLayer();

    // --- what the other gameplay parts and the tests read ------------------------------------
    virtual int getKilledCount() const { return killedCount_; }
    virtual void setKilledCount(int count) { killedCount_ = count; }
    virtual int getGoldEarned() const { return goldEarned_; }
    virtual void setGoldEarned(int gold) { goldEarned_ = gold; }
    virtual int getHeroHp() const { return levelHeader_.heroHp; }
    virtual void setHeroHp(int hp) { levelHeader_.heroHp = hp; }
    const std::vector<_zombiedata>& getLiveZombies() const { return liveZombies_; }
    const SpawnSchedule& getSchedule() const { return schedule_; }
    const LevelTimer& getLevelTimer() const { return *levelTimer_; }
    const WeaponTable& getWeaponTable() const { return weaponTable_; }
    engine::Sprite* getHeroSprite() const { return heroSprite_; }
    const std::array<engine::Sprite*, 3>& getGunSprites() const { return gunSprites_; }
    const std::array<engine::MenuItemSprite*, 4>& getWeaponButtons() const {
        return weaponButtons_;
    }
    engine::MenuItemSprite* getPauseButton() const { return pauseButton_; }
    // The pause or level-end panel while one is up, else null.
    engine::Node* getPopLayer() const { return popLayer_; }
    engine::MenuItemSprite* getResumeItem() const { return resumeItem_; }
    engine::MenuItemSprite* getRestartItem() const { return restartItem_; }
    engine::MenuItemSprite* getMenuItem() const { return menuItem_; }
    engine::MenuItemSprite* getNextItem() const { return nextItem_; }
    // The level-end counters; null until the panel that shows them is up (no bonus on a loss).
    QBImageLabelSprite* getGoldCountLabel() const { return goldCountLabel_; }
    QBImageLabelSprite* getBonusCountLabel() const { return bonusCountLabel_; }
    QBImageLabelSprite* getTotalCountLabel() const { return totalCountLabel_; }
    int getRewardGold() const { return rewardGold_; }
    // The level this one leads to once won (0-based), and whether that is the end of the game.
    int getSceneIndex() const { return sceneIndex_; }
    int getStageIndex() const { return stageIndex_; }
    bool isGameCompleted() const { return gameCompleted_; }
    bool isLevelEndPending() const { return levelEndPending_; }
    engine::Sprite* getKnifeHintSprite() const { return knifeHintSprite_; }
    // The knife's trail; it takes touches only while the knife is in hand and play goes on.
    DrawLines* getKnifeTrail() const { return knifeTrail_; }
    // Null until the layer has entered the stage.
    GameCombat* getCombat() const { return combat_.get(); }

    // Depths on the layer, bottom to top.
    static constexpr int kDepthBack = 1;
    static constexpr int kDepthShadow = 2;
    static constexpr int kDepthHero = 3;
    static constexpr int kDepthHand = 4;
    static constexpr int kDepthForeground = 2000;
    static constexpr int kDepthDust = 2001;
    static constexpr int kDepthHud = 2002;
    static constexpr int kDepthKnifeTrail = 2200;
    static constexpr int kDepthDim = 3997;
    static constexpr int kDepthBanner = 3998;
    static constexpr int kDepthPopLayer = 3999;
    // Tags of the nodes that follow the window's size (zombies use the tags from 0 up).
    static constexpr int kTagSideBar = -100;
    static constexpr int kTagCoversWindow = -101;
    static constexpr int kGameChapters = 5;
    static constexpr int kChapterLevels = 10;

private:
    friend class GameCombat;
    GameLayer() = default;

    bool readLevel(std::string* rejection);
    void refuse(const std::string& message, std::string* rejection);
    void centreOnWindow();
    engine::Point screenOrigin() const;
    engine::Size screenSize() const;
    // Sizes a colour layer on this layer (or on the panel) to the whole window, side strips
    // included, and marks it to follow the window when it changes.
    void coverWindow(engine::LayerColor* layer);
    // The strips either side of the fitted design area in a window wider than it, on the scene.
    void placeSideBars(engine::Node* scene);
    // The panel's touch frame: the whole window.
    engine::Rect windowTouchFrame() const;
    void attachHpBar(ZombieSprite* sprite, float xFactor, float yFactor, _zombiedata& record);
    // What the end of the zombie's walk calls.
    std::function<void()> walkEnded(int slot, ZombieSprite* sprite);
    int addLiveZombie(_zombiedata record);
    // Stands a new zombie's sprite at the start of its lane, gives it its hp bar and records it
    // among the living; the slot it was given.
    int enlistZombie(ZombieSprite* sprite, const ZombiePath::EndOfWalk& end,
                     const ZombieWalkLook& look, _zombiedata& record);
    float heroX() const;
    // A number drawn with the pictures prefix + digit + ".png".
    static QBImageLabelSprite* digitLabel(const std::string& prefix);
    static std::string decimal(int value);
    // The picture's name in the player's language.
    static std::string localisedFile(const std::string& name);
    void DrawKnife_First_used();
    void showBanner(engine::Sprite* banner);
    // Play has stopped for good: the weapon bar and the pause button take no more touches.
    void stopPlayControls();

    // The level end and pause (GameLayerLevelEnd.cpp, GameLayerPause.cpp).
    void payCoins();
    void buildPopLayer();
    engine::MenuItemSprite* panelItem(const std::string& normal, const std::string& selected,
                                      void (GameLayer::*callback)());
    void addRestartAndMenuItems();
    // The item comes in from the right edge to (W, y) after waiting delay seconds; then is
    // called at its end when given.
    void slideIn(engine::MenuItemSprite* item, float y, float delay,
                 engine::FiniteTimeAction* then = nullptr);
    engine::Sprite* slidePanel(const std::string& image);
    void addCounters(engine::Sprite* panel, bool withBonus, float goldY);
    bool countUp(QBImageLabelSprite* label, int target, const char* key);
    // Back to the menu below; with reopen it opens the weapon screen of DataManage's level.
    void leaveLevel(bool reopen);
    void reopenLevel(int chapter, int level);
    void showKnifeHint(bool shown);

    std::unique_ptr<RandomSource> random_;
    _GlobleInfo levelHeader_;
    int heroMaxHp_ = 0;
    SpawnSchedule schedule_;
    std::unique_ptr<LevelTimer> levelTimer_;
    WeaponTable weaponTable_;
    // Held so that the pictures decoded before the fight stay in the texture cache.
    std::vector<engine::RefPtr<engine::Texture2D>> preloadedPictures_;
    std::vector<_zombiedata> liveZombies_;
    int killedCount_ = 0;
    int coinBalance_ = 0;
    int sceneIndex_ = 0;
    int stageIndex_ = 0;
    int startSceneIndex_ = 0;
    int startStageIndex_ = 0;
    engine::Size designSize_;

    engine::Point gunPivot_;
    engine::Point heroPoint_;
    engine::Point knifeUpPoint_;
    engine::Point knifeDownPoint_;

    engine::Sprite* backgroundSprite_ = nullptr;
    engine::Sprite* barricadeSprite_ = nullptr;
    engine::Sprite* dustSprite_ = nullptr;
    QBImageLabelSprite* progressLabel_ = nullptr;
    engine::Sprite* heroSprite_ = nullptr;
    engine::Sprite* knifeUpSprite_ = nullptr;
    engine::Sprite* knifeDownSprite_ = nullptr;
    std::array<engine::Sprite*, 3> gunSprites_{};
    engine::ProgressTimer* heroHpBar_ = nullptr;
    engine::Sprite* heroHpFull_ = nullptr;
    engine::MenuItemSprite* pauseButton_ = nullptr;
    QBImageLabelSprite* goldLabel_ = nullptr;
    std::array<QBImageLabelSprite*, 2> ammoLabels_{};
    engine::Sprite* weaponBar_ = nullptr;
    std::array<engine::MenuItemSprite*, 4> weaponButtons_{};
    // Knife, grenade launcher, rocket launcher: the pistol has no cooldown overlay.
    std::array<engine::ProgressTimer*, 3> cooldownBars_{};
    engine::Sprite* knifeHintSprite_ = nullptr;
    engine::Sprite* knifeRangeSprite_ = nullptr;
    DrawLines* knifeTrail_ = nullptr;
    bool knifeHintShowing_ = false;
    engine::LayerColor* introDimLayer_ = nullptr;
    engine::Node* popLayer_ = nullptr;
    engine::MenuItemSprite* resumeItem_ = nullptr;
    engine::MenuItemSprite* restartItem_ = nullptr;
    engine::MenuItemSprite* menuItem_ = nullptr;
    engine::MenuItemSprite* nextItem_ = nullptr;
    engine::Menu* panelMenu_ = nullptr;
    engine::Menu* weaponMenu_ = nullptr;
    QBImageLabelSprite* goldCountLabel_ = nullptr;
    QBImageLabelSprite* bonusCountLabel_ = nullptr;
    QBImageLabelSprite* totalCountLabel_ = nullptr;
    int countValue_ = 0;
    int rewardGold_ = 0;
    bool levelEndPending_ = false;
    bool gameCompleted_ = false;
    engine::Size endPanelSize_;
    int goldEarned_ = 0;
    std::unique_ptr<GameCombat> combat_;
};
