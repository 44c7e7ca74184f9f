#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "Classes/AutoplayBot.h"
#include "Classes/GameCombat.h"
#include "Classes/GameLayer.h"
#include "Classes/LevelPhase.h"
#include "Classes/combat/DesignArea.h"
#include "GameSceneFixture.h"
#include "LevelFixture.h"
#include "engine/core/Sprite.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// How the bot spends the launchers' few rounds, with the game's own weapon table at LV 1:
// two grenades and four rockets.
class AutoplayBotTest : public gametest::GameSceneFixture {
protected:
    void SetUp() override {
        std::filesystem::remove(folder() + "/weapon_rating.plist");
        setWindow(engine::Size(480.0f, 320.0f));
    }

    GameCombat& combat() { return *layer_->getCombat(); }

    bool bossOnField() const {
        for (const _zombiedata& zombie : layer_->getLiveZombies()) {
            if (zombie.kind == 4 && zombie.sprite && zombie.sprite->isVisible()) {
                return true;
            }
        }
        return false;
    }

    bool launcherShotInFlight(int weapon) {
        for (const combat::Projectile& shot : combat().projectiles()) {
            if (shot.visible && shot.weaponKind == combat::WeaponKindOf(weapon)) {
                return true;
            }
        }
        return false;
    }

    // Plays until the level is won or lost; false if it is still running after ten minutes.
    template <typename EveryFrame>
    bool playOut(EveryFrame everyFrame) {
        for (int frame = 0; frame < 60 * 600; ++frame) {
            frames(1, kFrame);
            everyFrame();
            if (layer_->getLevelTimer().phase() == kPhaseWon || !combat().lossReport().empty()) {
                return true;
            }
        }
        return false;
    }
};

// Five butchers, which the pistol barely hurts, ahead of a boss: the rockets the butchers get
// leave half of them for the boss, and while a rocket or a grenade flies the launcher that fired
// it stays in hand, since its blast hurts with the weapon in hand.
TEST_F(AutoplayBotTest, RocketsWaitForTheBossAndLaunchersStayInHandUntilTheirShotGoesOff) {
    _ZombieInfo butcher = gametest::walker(5, 7);
    butcher.hp = 150;
    butcher.immunity_num = 1011;
    butcher.speed = 40;
    _ZombieInfo boss = gametest::walker(1, 4);
    boss.hp = 800;
    boss.speed = 30;
    boss.order = 2;
    writeLevel(5000, 9000, {butcher, boss});
    ASSERT_NE(play(3).layer, nullptr);
    AutoplayBot bot(*layer_, BotSkill::skilled(), 3);
    bot.start();

    int rocketsWhenTheBossCame = -1;
    int framesWithTheWrongWeapon = 0;
    ASSERT_TRUE(playOut([&] {
        if (rocketsWhenTheBossCame < 0 && bossOnField()) {
            rocketsWhenTheBossCame = combat().rounds(combat::kRocketLauncher);
        }
        for (int launcher : {combat::kGrenadeLauncher, combat::kRocketLauncher}) {
            if (launcherShotInFlight(launcher) && combat().currentWeapon() != launcher) {
                ++framesWithTheWrongWeapon;
            }
        }
    }));
    EXPECT_EQ(layer_->getLevelTimer().phase(), kPhaseWon);
    EXPECT_GE(rocketsWhenTheBossCame, 2);
    EXPECT_GT(bot.rocketsFired(), 4 - rocketsWhenTheBossCame) << "rockets went to the boss too";
    EXPECT_EQ(framesWithTheWrongWeapon, 0);
}

// One walker a wave is no crowd and no threat the knife and pistol cannot meet.
TEST_F(AutoplayBotTest, LoneOrdinaryZombiesGetNoLauncherRounds) {
    for (const BotSkill& skill : {BotSkill::casual(), BotSkill::skilled()}) {
        writeLevel(100, 9000, {gametest::walker(3, 1)});
        ASSERT_NE(play(5).layer, nullptr);
        AutoplayBot bot(*layer_, skill, 5);
        bot.start();
        ASSERT_TRUE(playOut([] {}));
        EXPECT_EQ(layer_->getLevelTimer().phase(), kPhaseWon);
        EXPECT_EQ(bot.grenadesFired() + bot.rocketsFired(), 0);
        bot.stop();
    }
}

}  // namespace
