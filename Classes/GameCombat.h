#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "Classes/GameDeaths.h"
#include "Classes/GameEffects.h"
#include "Classes/WaveEnd.h"
#include "Classes/combat/CombatEvents.h"
#include "Classes/combat/CombatField.h"
#include "Classes/combat/FiringControl.h"
#include "Classes/combat/HeroHealth.h"
#include "Classes/combat/KillLedger.h"
#include "Classes/combat/KnifeSwipe.h"
#include "Classes/combat/RangedDamage.h"
#include "engine/base/Point.h"

class GameLayer;
class ZombieSprite;
namespace engine {
class LayerColor;
class Node;
class Sprite;
}  // namespace engine

// The fight of a level in play: touches fire the weapon in hand, projectiles fly as sprites,
// the three per-frame hit tests run over the live zombies, kills pay and fall apart, zombies at
// the end of their walk attack the hero, and the hero can die. The rules are combat's; this
// class turns each of their results into nodes on the game layer, which owns it.
class GameCombat : public combat::CombatEvents {
public:
    // Built once the hero and the weapon bar are drawn.
    explicit GameCombat(GameLayer& layer);
    ~GameCombat() override;
    GameCombat(const GameCombat&) = delete;
    GameCombat& operator=(const GameCombat&) = delete;

    // --- touches, in layer points -----------------------------------------------------------
    // Fires the weapon in hand toward the touch. The weapon bar's menu takes its own touches
    // first, so a tap on the button of a weapon not in hand only selects it.
    void touchBegan(engine::Point location);
    void touchMoved(engine::Point current, engine::Point previous);
    void touchEnded();

    // --- what the level asks for --------------------------------------------------------------
    // The three per-frame hit tests, and zombies whose walk has ended start attacking.
    void CollisionFrame();
    // The zombie in the slot has reached the end of its walk and starts its attack loop.
    void walkEnded(std::size_t slot, const ZombieSprite* sprite);
    void endWave(WaveEnd ending);
    // Play stops: projectiles and the zombies whose records a lost ending cleared fade out.
    void ClearALL();

    // --- what the autoplay and the tests read ---------------------------------------------
    // The weapon the bar has in hand.
    int currentWeapon() const;
    int rounds(int weapon) const { return firing_.Rounds(weapon); }
    bool isCooling(int weapon) const { return firing_.IsCooling(weapon); }
    const combat::HeroHealth& hero() const { return hero_; }
    const combat::KillLedger& ledger() const { return ledger_; }
    const std::vector<combat::Projectile>& projectiles() const { return projectiles_; }
    // Empty while the hero lives; then the wave and the zombie that dealt the lethal hit.
    const std::string& lossReport() const { return lossReport_; }

    // Weapon indexes name these timers; the names count from 1.
    static std::string cooldownTimerKey(int weapon);

private:
    // The nodes of one projectile: its sprite and the pistol's light streak or the rocket's
    // flame (null for the grenade).
    struct ShotNodes {
        engine::Sprite* sprite = nullptr;
        engine::Node* extra = nullptr;
    };
    // Live zombies as the attack loop sees them.
    struct AttackState {
        bool attacking = false;
    };

    // Firing.
    // Follows the weapon bar: the weapon the layer has in hand.
    void followWeaponInHand();
    void startCooldown(int weapon);
    void HandRotateTo();
    void shootBullet_weapon_0();
    void shootBullet(int weapon);
    void showAmmo(int weapon);
    void runTestOf(int weaponKind);

    // The hit tests' view of the field.
    void syncField();
    // Takes in the zombies that came out since the last sync.
    void adoptNewZombies();
    void syncZombie(std::size_t slot);
    void refreshSetup();
    void writeBackHp();

    // Attacks.
    void startAttacks();
    void startAttack(std::size_t slot);
    void ZombieAttack(std::size_t slot, int generation);
    void explode(std::size_t slot);
    void AttackHero(std::size_t slot, int generation);
    void Zombie_Remote_Attacker(std::size_t slot, int generation);
    void AttackHero_RoundZombie();
    void applyHit(int damage, int kind, const char* sound);
    void DrawHero_Hit(int weapon);
    void startDeathSequence();
    bool ownsSlot(std::size_t slot, int generation) const;

    // combat::CombatEvents
    void DrawBulletBomb(int code, engine::Point at) override;
    void ProjectileRevealed(std::size_t index) override;
    void DrawMuzzleFlash(int weaponIndex, engine::Point toward, std::size_t index) override;
    void StreakMoved(std::size_t index, engine::Point to) override;
    void TrailShown(std::size_t index, engine::Point at) override;
    void ProjectileHidden(std::size_t index) override;
    void TrailHidden(std::size_t index) override;
    void TrailRemoved(std::size_t index) override;
    void ProjectilesCleared() override;
    void ZombieTinted(std::size_t slot) override;
    void HpBarSet(std::size_t slot, float percent) override;
    void KnockedBack(std::size_t slot) override;
    void HpBarBackShown(std::size_t slot) override;
    void MarkAttached(std::size_t slot, const char* image, engine::Point at) override;
    void ZombieKilled(std::size_t slot, const combat::KillRecord& record) override;

    GameLayer& layer_;
    GameEffects effects_;
    GameDeaths deaths_;
    std::vector<combat::CombatZombie> zombies_;
    std::vector<AttackState> attacks_;
    std::vector<combat::Projectile> projectiles_;
    std::vector<ShotNodes> shotNodes_;
    combat::KillLedger ledger_;
    combat::CombatField field_;
    combat::FiringControl firing_;
    combat::KnifeSwipe swipe_;
    combat::HeroHealth hero_;
    combat::RangedDamage ranged_;
    float handAngle_ = 0.0f;
    float grenadeAngle_ = 0.0f;
    unsigned rocketSoundId_ = 0;
    unsigned heartbeatEffectId_ = 0;
    engine::LayerColor* deathOverlay_ = nullptr;
    // Counts wave endings: an attack cycle started in an earlier wave finds its record gone.
    int generation_ = 0;
    std::vector<engine::Node*> orphans_;
    int lethalKind_ = 0;
    std::string lossReport_;
    bool stopped_ = false;
    bool levelWon_ = false;
};
