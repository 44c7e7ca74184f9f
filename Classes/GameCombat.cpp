/*
 * Joins the hit-testing of the fight to the scene's nodes. Each frame the layer's zombie records
 * and the current sprite boxes are copied into plain combat records, the field tests shots against
 * zombies on those, and the results are written back to the layer. What the field decides comes
 * back as event calls, which turn into flashes, tints, labels and deaths. Zombies are matched by
 * slot with the layer's live list, and shots by index with their nodes, so each pair of lists has
 * to grow and empty together.
 */
#include "Classes/GameCombat.h"

#include "Classes/GameLayer.h"
#include "Classes/GameSprites.h"
#include "Classes/ZombieSprite.h"
#include "Classes/combat/AimGeometry.h"
#include "Classes/combat/DesignArea.h"
#include "engine/core/Blink.h"
#include "engine/core/FadeActions.h"
#include "engine/core/RemoveSelf.h"
#include "engine/core/Sequence.h"
#include "engine/core/Sprite.h"
#include "engine/core/TintActions.h"
#include "engine/ui/ProgressTimer.h"
#include "ui/label/QBImageLabelSprite.h"

namespace {

// The constructor schedules under this key and ClearALL unschedules with it, so both have to use
// the same one.
const char* const kFrameKey = "GameCombat::CollisionFrame";
constexpr int kMarkDepth = 3;

std::vector<combat::ZombieReward> rewardsOf(const std::vector<_ZombieInfo>& groups) {
    std::vector<combat::ZombieReward> rewards;
    for (const _ZombieInfo& group : groups) {
        rewards.push_back({group.zombie_index, group.gold});
    }
    return rewards;
}

// Keeps the weapon table's order, so entry k is the cooldown of weapon k.
std::array<int, 4> frequenciesOf(const WeaponTable& table) {
    std::array<int, 4> frequencies{};
    for (std::size_t k = 0; k < frequencies.size(); ++k) {
        frequencies[k] = table.weapons[k].frequency;
    }
    return frequencies;
}

}  // namespace

// The layer's level header, schedule, weapon table and hero health must be filled in before this
// runs, because the ledger, the firing state and the hero take their starting values from them
// here.
GameCombat::GameCombat(GameLayer& layer)
    : layer_(layer),
      effects_(layer, *layer.random_),
      deaths_(effects_),
      ledger_(rewardsOf(layer.levelHeader_.zombieInfos), layer.schedule_.totalZombies),
      field_(zombies_, projectiles_, ledger_, *this),
      firing_(frequenciesOf(layer.weaponTable_),
              layer.weaponTable_.weapons[combat::kGrenadeLauncher].bulletCount,
              layer.weaponTable_.weapons[combat::kRocketLauncher].bulletCount),
      hero_(layer.heroMaxHp_) {
    // Comes before refreshSetup, which copies the weapon of firing_ into the field's setup.
    firing_.ChangeWeapon(layer.weaponTable_.currentWeapon);
    refreshSetup();
    layer_.schedule([this](float) { CollisionFrame(); }, kFrameKey);
}

GameCombat::~GameCombat() = default;

// The number in the key is one above the weapon's index: weapon 0 gives
// "GameLayer::Weapon_1_CD_Timer".
std::string GameCombat::cooldownTimerKey(int weapon) {
    return "GameLayer::Weapon_" + std::to_string(weapon + 1) + "_CD_Timer";
}

// Reads the layer's table, while the hit tests get their weapon from firing_.
int GameCombat::currentWeapon() const {
    return layer_.weaponTable_.currentWeapon;
}

// Copies what the hit tests need to know about guns, damage and full health. Of these values
// syncField renews just the weapon and whether the hero is dead, so a change to the gun pivot, a
// gun's picture, a weapon's damage or a kind's full health reaches the field through another call
// of this.
void GameCombat::refreshSetup() {
    combat::FieldSetup& setup = field_.Setup();
    setup.gunPivot = layer_.gunPivot_;
    for (std::size_t gun = 0; gun < setup.gunWidths.size(); ++gun) {
        setup.gunWidths[gun] = layer_.gunSprites_[gun]->getContentSize().width;
    }
    for (std::size_t k = 0; k < setup.weaponDamage.size(); ++k) {
        setup.weaponDamage[k] = layer_.weaponTable_.weapons[k].damage;
    }
    setup.currentWeapon = firing_.CurrentWeapon();
    for (std::size_t kind = 0; kind < setup.kindMaxHp.size(); ++kind) {
        setup.kindMaxHp[kind] = layer_.schedule_.kindMaxHp[kind];
    }
    setup.heroDead = hero_.IsDead();
}

// Brings the combat records up to date before a hit test. New zombies are adopted first so that
// they get their bounds in this same pass and can be hit at once.
void GameCombat::syncField() {
    adoptNewZombies();
    for (std::size_t slot = 0; slot < zombies_.size(); ++slot) {
        syncZombie(slot);
    }
    for (std::size_t i = 0; i < projectiles_.size(); ++i) {
        projectiles_[i].bounds = shotNodes_[i].sprite->boundingBox();
    }
    field_.Setup().currentWeapon = firing_.CurrentWeapon();
    field_.Setup().heroDead = hero_.IsDead();
}

// Relies on the live list only being appended to during a wave: slots from zombies_.size() on are
// the new ones. With 3 records here and 5 in the layer, slots 3 and 4 are copied. Health is taken
// over just this once; afterwards the copy here is the one that counts.
void GameCombat::adoptNewZombies() {
    const std::vector<_zombiedata>& live = layer_.liveZombies_;
    for (std::size_t slot = zombies_.size(); slot < live.size(); ++slot) {
        const _zombiedata& record = live[slot];
        combat::CombatZombie zombie;
        zombie.kind = record.kind;
        zombie.hp = record.hp;
        zombie.resists = record.resists;
        zombie.endPoint = record.endPoint;
        zombie.zOrder = record.zOrder;
        zombie.laneY = record.laneY;
        zombie.hpBarXFactor = record.hpBarXFactor;
        zombie.hpBarYFactor = record.hpBarYFactor;
        zombie.visible = true;
        zombies_.push_back(zombie);
        // One attack entry per zombie keeps attacks_ on the same slots.
        attacks_.emplace_back();
    }
}

void GameCombat::syncZombie(std::size_t slot) {
    combat::CombatZombie& zombie = zombies_[slot];
    const ZombieSprite* sprite = layer_.liveZombies_[slot].sprite;
    // Visibility can only be lost here: once a record is hidden, showing its sprite again does not
    // bring it back into the fight.
    zombie.visible = zombie.visible && sprite && sprite->isVisible();
    // A hidden zombie keeps its last bounds and size.
    if (zombie.visible) {
        zombie.bounds = sprite->boundingBox();
        zombie.contentSize = sprite->getContentSize();
    }
}

// The way back from syncField. It overwrites the layer's fields, so a health value set directly in
// the layer's record of an adopted zombie is lost at the next call. The check on both sizes keeps
// it in range when one list is shorter.
void GameCombat::writeBackHp() {
    std::vector<_zombiedata>& live = layer_.liveZombies_;
    for (std::size_t slot = 0; slot < zombies_.size() && slot < live.size(); ++slot) {
        live[slot].hp = zombies_[slot].hp;
        live[slot].headShot = zombies_[slot].headShot;
        live[slot].hitThisSwipe = zombies_[slot].hitThisSwipe;
        live[slot].markAttached = zombies_[slot].markAttached;
        live[slot].headRect = zombies_[slot].headRect;
        live[slot].bodyRect = zombies_[slot].bodyRect;
        live[slot].position = zombies_[slot].position;
    }
}

void GameCombat::CollisionFrame() {
    if (stopped_) {
        return;
    }
    // Has to precede syncField, which hands the weapon of firing_ to the field for this frame's
    // tests.
    followWeaponInHand();
    syncField();
    // Bullets, rockets, grenades: the order in which the scene's set-up schedules the three
    // tests, kept rather than the order the tests are listed in elsewhere (bullets, grenades,
    // rockets), because the schedule is what runs. It decides which weapon takes a zombie that
    // two of them reach in the same frame, and so whose kill effect and gold the player sees.
    field_.CollisionDetection();
    field_.CollisionDetection_AllZombie();
    field_.CollisionDetection_Weapon_LiuDan();
    // The layer's records hold this frame's hits before attacks are started.
    writeBackHp();
    startAttacks();
}

// Runs the test of a single weapon outside the frame's round, with the same copying before and
// after but without starting attacks. Kinds are the weapon's index plus 1; one that is neither
// pistol nor grenade launcher gets the rocket test.
void GameCombat::runTestOf(int weaponKind) {
    syncField();
    if (weaponKind == combat::WeaponKindOf(combat::kPistol)) {
        field_.CollisionDetection();
    } else if (weaponKind == combat::WeaponKindOf(combat::kGrenadeLauncher)) {
        field_.CollisionDetection_Weapon_LiuDan();
    } else {
        field_.CollisionDetection_AllZombie();
    }
    writeBackHp();
}

// Must be called while the layer's live list still holds the wave, because the sprites are looked
// up there by slot. The shots are hidden but their records and nodes stay in place, still paired.
void GameCombat::endWave(WaveEnd ending) {
    ++generation_;
    // Once won, the level stays won whatever ending a later call brings.
    levelWon_ = levelWon_ || ending == WaveEnd::Won;
    for (std::size_t i = 0; i < projectiles_.size(); ++i) {
        projectiles_[i].visible = false;
        shotNodes_[i].sprite->setVisible(false);
        const bool rocket =
            projectiles_[i].weaponKind == combat::WeaponKindOf(combat::kRocketLauncher);
        // After a won wave a rocket's flame is left showing; with other endings it goes out with
        // the rocket.
        if (rocket && ending != WaveEnd::Won && shotNodes_[i].extra) {
            shotNodes_[i].extra->setVisible(false);
        }
    }
    // Zombies still standing when their records go (the lost ending) stop attacking at once and
    // leave with the rest when play stops.
    for (std::size_t slot = 0; slot < zombies_.size(); ++slot) {
        ZombieSprite* sprite = layer_.liveZombies_[slot].sprite;
        if (zombies_[slot].visible && sprite) {
            sprite->stopAllActions();
            orphans_.push_back(sprite);
        }
    }
    // The next wave counts from slot 0 again. If 5 old records stayed, its first 5 zombies would
    // be taken for known ones and not be adopted.
    zombies_.clear();
    attacks_.clear();
}

// Ends play for good: the flag makes a further CollisionFrame return at once, and the records go
// immediately while their nodes fade for half a second and then remove themselves.
void GameCombat::ClearALL() {
    stopped_ = true;
    layer_.unschedule(kFrameKey);
    // The second node (a bullet's streak, a rocket's flame) fades with the shot: left alone it
    // would hang in the air over the failure panel.
    for (std::size_t i = 0; i < projectiles_.size(); ++i) {
        for (engine::Node* node :
             {static_cast<engine::Node*>(shotNodes_[i].sprite), shotNodes_[i].extra}) {
            if (node) {
                // Stops the flight first, so that the shot fades where it is.
                node->stopAllActions();
                node->runAction(engine::Sequence::create(
                    {engine::FadeOut::create(0.5f), engine::RemoveSelf::create()}));
            }
        }
    }
    projectiles_.clear();
    shotNodes_.clear();
    for (engine::Node* orphan : orphans_) {
        orphan->runAction(engine::Sequence::create(
            {engine::FadeOut::create(0.5f), engine::RemoveSelf::create()}));
    }
    orphans_.clear();
}

// --- combat::CombatEvents ------------------------------------------------------------------

void GameCombat::DrawBulletBomb(int code, engine::Point at) {
    effects_.DrawBulletBomb(code, at, rocketSoundId_);
}

void GameCombat::ProjectileRevealed(std::size_t index) {
    // Revealing works through opacity and leaves the visible flag, which hiding uses, alone.
    shotNodes_[index].sprite->setOpacity(255);
}

// The guns' sprites leave out weapon 0, so weaponIndex must be 1 to 3 and the sprite is one place
// lower. The muzzle sits at a share of the gun's width: for weapon 1 with a picture 100 points
// wide, 0.93 × 100 = 93 is passed as the length.
void GameCombat::DrawMuzzleFlash(int weaponIndex, engine::Point toward, std::size_t /*index*/) {
    static constexpr float kLength[] = {0.0f, 0.93f, 0.86f, 0.7f};
    const float width =
        layer_.gunSprites_[static_cast<std::size_t>(weaponIndex - 1)]->getContentSize().width;
    const engine::Point muzzle =
        combat::GetMuzzlePoint(layer_.gunPivot_, toward, kLength[weaponIndex] * width);
    if (weaponIndex == combat::kPistol) {
        effects_.DrawBomb_weapon_2(muzzle);
    } else if (weaponIndex == combat::kGrenadeLauncher) {
        effects_.DrawBomb_weapon_3(muzzle, grenadeAngle_);
    } else {
        effects_.DrawBomb_weapon_4(muzzle, handAngle_);
    }
}

void GameCombat::StreakMoved(std::size_t index, engine::Point to) {
    if (engine::Node* streak = shotNodes_[index].extra) {
        streak->setVisible(true);
        streak->setPosition(to);
    }
}

void GameCombat::TrailShown(std::size_t index, engine::Point at) {
    if (engine::Node* trail = shotNodes_[index].extra) {
        trail->setPosition(at);
        trail->setVisible(true);
    }
}

// A bullet's streak disappears with it, but a rocket's flame stays until TrailHidden or
// TrailRemoved deals with it.
void GameCombat::ProjectileHidden(std::size_t index) {
    shotNodes_[index].sprite->setVisible(false);
    shotNodes_[index].sprite->stopAllActions();
    const bool pistol = projectiles_[index].weaponKind == combat::WeaponKindOf(combat::kPistol);
    if (pistol && shotNodes_[index].extra) {
        shotNodes_[index].extra->setVisible(false);
    }
}

void GameCombat::TrailHidden(std::size_t index) {
    if (engine::Node* trail = shotNodes_[index].extra) {
        trail->setVisible(false);
        trail->stopAllActions();
    }
}

void GameCombat::TrailRemoved(std::size_t index) {
    if (engine::Node* trail = shotNodes_[index].extra) {
        trail->removeFromParentAndCleanup(true);
        // Cleared because the node may be gone after its removal, and ClearALL and
        // ProjectilesCleared would otherwise still reach for it.
        shotNodes_[index].extra = nullptr;
    }
}

void GameCombat::ProjectilesCleared() {
    // Spent shots leave the field with their records.
    for (ShotNodes& nodes : shotNodes_) {
        for (engine::Node* node : {static_cast<engine::Node*>(nodes.sprite), nodes.extra}) {
            if (node) {
                node->removeFromParentAndCleanup(true);
            }
        }
    }
    // The indexes of later shots match their nodes only if this list empties together with the
    // projectile records.
    shotNodes_.clear();
}

// Flashes dark red and back in 0.2 seconds; white as the end colour shows the picture untinted
// again.
void GameCombat::ZombieTinted(std::size_t slot) {
    ZombieSprite* sprite = layer_.liveZombies_[slot].sprite;
    sprite->runAction(engine::Sequence::create(
        {engine::TintTo::create(0.1f, 180, 0, 0), engine::TintTo::create(0.1f, 255, 255, 255)}));
}

void GameCombat::HpBarSet(std::size_t slot, float percent) {
    if (engine::ProgressTimer* bar = layer_.liveZombies_[slot].hpBar) {
        bar->setPercentage(percent);
    }
}

void GameCombat::KnockedBack(std::size_t slot) {
    layer_.Zombie_Displacement_Back(static_cast<int>(slot));
}

void GameCombat::HpBarBackShown(std::size_t slot) {
    if (engine::Sprite* back = layer_.liveZombies_[slot].hpBarBack) {
        back->setVisible(true);
    }
}

void GameCombat::MarkAttached(std::size_t slot, const char* image, engine::Point at) {
    engine::Sprite* mark = GameSprites::fromFile(image);
    mark->setPosition(at);
    // As a child of the zombie's sprite the mark moves with it, so its position is in the sprite's
    // own coordinates.
    layer_.liveZombies_[slot].sprite->addChild(mark, kMarkDepth);
    mark->runAction(
        engine::Sequence::create({engine::Blink::create(5.0f, 5), engine::FadeOut::create(0.1f)}));
}

// Called from within a hit test, before writeBackHp has run, so health and position are copied to
// the layer's record here. The sprite is hidden rather than removed, which keeps the slot in place
// for the zombies after it.
void GameCombat::ZombieKilled(std::size_t slot, const combat::KillRecord& record) {
    _zombiedata& zombie = layer_.liveZombies_[slot];
    const combat::CombatZombie& state = zombies_[slot];
    zombie.hp = state.hp;
    zombie.position = state.position;
    zombie.sprite->setVisible(false);
    zombie.sprite->stopAllActions();
    if (record.goldPaid) {
        // Assigned, not added: the record carries the running total.
        layer_.goldEarned_ = record.goldEarned;
        layer_.goldLabel_->setTextWithSpace(record.goldText,
                                            static_cast<float>(combat::KillRecord::kGoldSpacing),
                                            QBImageLabelSpriteFileTypeImage);
        effects_.Draw_Gold_Cartoon(state.position, state.zOrder + 1);
    }
    // The kill count and progress label move on even when no gold was paid.
    layer_.setKilledCount(ledger_.KilledCount());
    layer_.progressLabel_->setTextWithSpace(
        record.progressText, static_cast<float>(combat::KillRecord::kProgressSpacing),
        QBImageLabelSpriteFileTypeImage);
    layer_.progressLabel_->setPosition(record.progressPosition);
    deaths_.corpseBoom(state.position, state.zOrder, state.kind, state.laneY, record.headShot,
                       state.endPoint.x, state.bodyRect.size.width);
}
