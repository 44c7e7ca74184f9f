#include "Classes/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "Classes/GameCombat.h"
#include "Classes/GameLayer.h"
#include "Classes/ZombieSprite.h"
#include "Classes/combat/AimGeometry.h"
#include "Classes/combat/DesignArea.h"
#include "Classes/combat/ShotPlan.h"
#include "Classes/combat/ZombieHitAreas.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/ui/MenuItemSprite.h"

namespace {

const char* const kStepKey = "AutoplayBot::step";
constexpr float kKnifeReachX = 0.6f * combat::kDesignWidth + 4.0f;
constexpr float kGroundBand = 0.25f * combat::kDesignHeight;
constexpr float kGrenadeBlastHalf = 32.0f;
constexpr float kRocketBlastHalf = 65.0f;
// Seconds between the bot's moves: about what a quick thumb manages.
constexpr float kTapPause = 0.12f;
constexpr float kSwitchPause = 0.1f;
constexpr float kSwipePause = 0.15f;
// A knock-back pushes a zombie at the barricade a few points away for a moment.
constexpr float kKnockBackSlack = 8.0f;
// A low grenade lands no further left than the launcher's reach, 0.8 W - 192.
constexpr float kGrenadeLine = 0.4f * combat::kDesignWidth;
// Zombies close enough together for one blast to be worth a round.
constexpr int kRocketCrowd = 3;
constexpr int kGrenadeCrowd = 2;

bool isBoss(int kind) {
    return kind == 4 || kind == 11 || kind == 13 || kind == 15 || kind == 17;
}

bool hitAreasOf(const _zombiedata& zombie, combat::HitAreas& areas) {
    return combat::ComputeHitAreas(zombie.kind, zombie.sprite->boundingBox(),
                                   zombie.sprite->getContentSize(), areas);
}

engine::Point centreOf(const engine::Rect& rect) {
    return {rect.origin.x + 0.5f * rect.size.width, rect.origin.y + 0.5f * rect.size.height};
}

bool onField(const _zombiedata& zombie) {
    return zombie.sprite && zombie.sprite->isVisible();
}

}  // namespace

AutoplayBot::AutoplayBot(GameLayer& layer, BotSkill skill, std::uint32_t seed)
    : layer_(layer),
      skill_(skill),
      random_(seed),
      keep_(&layer),
      touch_(engine::Touch::create(1)) {}

AutoplayBot::~AutoplayBot() {
    stop();
}

void AutoplayBot::start() {
    running_ = true;
    engine::Director::getInstance().getScheduler().schedule([this](float dt) { step(dt); }, this,
                                                            kStepKey, 0.0f);
}

void AutoplayBot::stop() {
    if (running_) {
        engine::Director::getInstance().getScheduler().unschedule(this, kStepKey);
        running_ = false;
    }
}

void AutoplayBot::observe(float dt) {
    const std::vector<_zombiedata>& live = layer_.getLiveZombies();
    if (live.size() < knownZombies_) {
        tracks_.clear();
        bossesOfEarlierWaves_ += static_cast<int>(bossSlotsThisWave_.size());
        bossSlotsThisWave_.clear();
    }
    knownZombies_ = live.size();
    for (std::size_t slot = 0; slot < live.size(); ++slot) {
        if (!onField(live[slot])) {
            continue;
        }
        if (isBoss(live[slot].kind)) {
            bossSlotsThisWave_.insert(slot);
        }
        const engine::Point now = live[slot].sprite->getPosition();
        auto found = tracks_.find(slot);
        if (found == tracks_.end()) {
            tracks_[slot] = {now, 0.0f, 0.0f};
            continue;
        }
        found->second.seen += dt;
        if (dt > 0.0f) {
            const float speed = (now.x - found->second.last.x) / dt;
            // Knock-backs and leaps jolt the estimate; it settles on the walking pace.
            found->second.speed = 0.8f * found->second.speed + 0.2f * std::max(0.0f, speed);
        }
        found->second.last = now;
    }
}

bool AutoplayBot::bossStillToCome() const {
    const int seen = bossesOfEarlierWaves_ + static_cast<int>(bossSlotsThisWave_.size());
    return bossesInLevel_ > seen;
}

// Rounds the rocket launcher may fire at anything but a boss: while a boss is still to come,
// half of the level's rockets wait for it.
int AutoplayBot::rocketsToSpare() const {
    const int rounds = layer_.getCombat()->rounds(combat::kRocketLauncher);
    const int reserve = bossStillToCome() ? (rocketsAtStart_ + 1) / 2 : 0;
    return std::max(0, rounds - reserve);
}

bool AutoplayBot::launcherShotInFlight() const {
    for (const combat::Projectile& shot : layer_.getCombat()->projectiles()) {
        if (shot.visible && (shot.weaponKind == combat::WeaponKindOf(combat::kGrenadeLauncher) ||
                             shot.weaponKind == combat::WeaponKindOf(combat::kRocketLauncher))) {
            return true;
        }
    }
    return false;
}

bool AutoplayBot::pickTarget(Target& out) const {
    const std::vector<_zombiedata>& live = layer_.getLiveZombies();
    bool found = false;
    float best = -1e9f;
    for (std::size_t slot = 0; slot < live.size(); ++slot) {
        const _zombiedata& zombie = live[slot];
        if (!onField(zombie) || zombie.hp < 1) {
            continue;
        }
        const auto track = tracks_.find(slot);
        if (track == tracks_.end() || track->second.seen < skill_.reactionSeconds) {
            continue;  // not noticed yet
        }
        combat::HitAreas areas;
        if (!hitAreasOf(zombie, areas)) {
            continue;
        }
        // Zombies not yet on the field cannot be hit: projectiles only hurt right of x = 0.
        if (areas.body.origin.x + areas.body.size.width < 2.0f) {
            continue;
        }
        const engine::Point at = zombie.sprite->getPosition();
        Target candidate;
        candidate.slot = slot;
        candidate.boss = isBoss(zombie.kind);
        candidate.knifeable = areas.body.origin.x + areas.body.size.width > kKnifeReachX &&
                              !zombie.resists[combat::kKnife];
        candidate.arrived = at.x >= zombie.endPoint.x - kKnockBackSlack;
        candidate.weapon = weaponFor(candidate, zombie);
        if (candidate.weapon < 0) {
            continue;
        }
        // The nearest to the barricade first; zombies already hurting the hero before all, and
        // among those the one that hurts the hero fastest.
        const float hurtPerSecond = static_cast<float>(zombie.damage) * 1000.0f /
                                    static_cast<float>(std::max(zombie.frequency, 1));
        const float urgency = candidate.arrived ? 1000.0f + 100.0f * hurtPerSecond : at.x;
        if (urgency > best) {
            best = urgency;
            out = candidate;
            found = true;
        }
    }
    return found;
}

int AutoplayBot::crowdAround(engine::Point at, float half) const {
    const engine::Rect box(at.x - half, at.y - half, 2.0f * half, 2.0f * half);
    int count = 0;
    for (const _zombiedata& zombie : layer_.getLiveZombies()) {
        combat::HitAreas areas;
        if (onField(zombie) && zombie.hp > 0 && hitAreasOf(zombie, areas) &&
            (box.intersectsRect(areas.body) || box.intersectsRect(areas.head))) {
            ++count;
        }
    }
    return count;
}

// The weapon that suits this zombie best right now, or -1 when nothing should be spent on it
// yet (a zombie the pistol barely hurts, out of the knife's reach, waits until it comes).
int AutoplayBot::weaponFor(const Target& target, const _zombiedata& zombie) const {
    const GameCombat& combat = *layer_.getCombat();
    const bool grenades = combat.rounds(combat::kGrenadeLauncher) > 0;
    const bool rockets = combat.rounds(combat::kRocketLauncher) > 0;
    const int spareRockets = rocketsToSpare();
    combat::HitAreas areas;
    hitAreasOf(zombie, areas);
    const engine::Point feet(zombie.sprite->getPositionX(), static_cast<float>(zombie.laneY));
    const bool grenadeReaches = feet.y < kGroundBand - 20.0f && feet.x > kGrenadeLine;
    const bool pistolHurts = !zombie.resists[combat::kPistol];
    if (target.boss) {
        if (rockets) {
            return combat::kRocketLauncher;
        }
        if (grenades && grenadeReaches) {
            return combat::kGrenadeLauncher;
        }
        return target.knifeable ? combat::kKnife : combat::kPistol;
    }
    if (spareRockets > 0 && crowdAround(centreOf(areas.body), kRocketBlastHalf) >= kRocketCrowd) {
        return combat::kRocketLauncher;
    }
    if (target.knifeable) {
        return combat::kKnife;
    }
    if (target.arrived && zombie.resists[combat::kKnife] && spareRockets > 0) {
        return combat::kRocketLauncher;  // at the barricade where the knife does nothing
    }
    if (grenades && grenadeReaches &&
        (!pistolHurts || crowdAround(feet, kGrenadeBlastHalf) >= kGrenadeCrowd)) {
        return combat::kGrenadeLauncher;
    }
    return pistolHurts ? combat::kPistol : -1;
}

bool AutoplayBot::canHurt(int weapon, const Target& target, const _zombiedata& zombie) const {
    if (weapon == combat::kKnife) {
        return target.knifeable;
    }
    return weapon == combat::kPistol && !zombie.resists[combat::kPistol];
}

// The weapon for this move: the best one, unless a launcher's shot is still on its way (its
// blast hurts with the weapon in hand) or the player does not bother to change from a knife or
// pistol that would also do.
int AutoplayBot::weaponToUse(const Target& target) {
    const int inHand = layer_.getCombat()->currentWeapon();
    if (target.weapon == inHand) {
        return inHand;
    }
    if (launcherShotInFlight()) {
        return -1;
    }
    const _zombiedata& zombie = layer_.getLiveZombies()[target.slot];
    std::uniform_real_distribution<float> chance(0.0f, 1.0f);
    if (canHurt(inHand, target, zombie) && chance(random_) >= skill_.switchReadiness) {
        return inHand;
    }
    return target.weapon;
}

// Where to aim so that the shot meets the zombie: its head (or its feet for a grenade) where
// the walk will have carried it when the projectile gets there.
engine::Point AutoplayBot::leadAim(const _zombiedata& zombie, std::size_t slot, int weapon) const {
    combat::HitAreas areas;
    hitAreasOf(zombie, areas);
    // Where the hero holds his guns.
    const engine::Point pivot(0.9f * combat::kDesignWidth + 15.0f,
                              0.54f * combat::kDesignHeight + 12.0f);
    engine::Point aim = weapon == combat::kGrenadeLauncher
                            ? engine::Point(centreOf(areas.body).x,
                                            std::min(zombie.laneY + 20.0f, kGroundBand - 1.0f))
                            : centreOf(weapon == combat::kPistol ? areas.head : areas.body);
    const auto track = tracks_.find(slot);
    const float speed = track == tracks_.end() ? 0.0f : track->second.speed;
    const bool arrived = zombie.sprite->getPositionX() >= zombie.endPoint.x - 1.0f;
    if (!arrived && speed > 0.0f) {
        const float pace = combat::ProjectileSpeed(weapon);
        const float seconds = combat::GetTwoPointDistance(pivot, aim) / pace + 1.0f / 30.0f;
        aim.x = std::min(aim.x + speed * seconds,
                         zombie.endPoint.x + (aim.x - zombie.sprite->getPositionX()));
    }
    return aim;
}

// Where a tap meant for the point lands.
engine::Point AutoplayBot::slip(engine::Point aim) {
    if (skill_.aimErrorPoints <= 0.0f) {
        return aim;
    }
    std::normal_distribution<float> error(0.0f, skill_.aimErrorPoints);
    aim.x += error(random_);
    aim.y += error(random_);
    return aim;
}

// A slower player is slower at every move too, though a move follows a seen zombie quicker
// than the first look at it.
float AutoplayBot::pause(float base) const {
    return base + 0.5f * skill_.reactionSeconds;
}

void AutoplayBot::step(float dt) {
    if (!layer_.isRunning()) {
        return;
    }
    observe(dt);
    GameCombat* combat = layer_.getCombat();
    if (!combat || !layer_.isTouchEnabled() || !combat->lossReport().empty()) {
        return;
    }
    if (bossesInLevel_ < 0) {
        const SpawnSchedule& schedule = layer_.getSchedule();
        bossesInLevel_ = static_cast<int>(
            std::count_if(schedule.spawnQueue.begin(), schedule.spawnQueue.end(),
                          [](const _zombiedata& zombie) { return isBoss(zombie.kind); }));
        rocketsAtStart_ = combat->rounds(combat::kRocketLauncher);
    }
    wait_ -= dt;
    if (wait_ > 0.0f) {
        return;
    }
    Target target;
    if (!pickTarget(target)) {
        return;
    }
    const int weapon = weaponToUse(target);
    if (weapon < 0) {
        return;
    }
    if (combat->currentWeapon() != weapon) {
        tapButton(weapon);
        wait_ = pause(kSwitchPause);
        return;
    }
    const _zombiedata& zombie = layer_.getLiveZombies()[target.slot];
    if (weapon == combat::kKnife) {
        combat::HitAreas areas;
        hitAreasOf(zombie, areas);
        const engine::Point top =
            slip(engine::Point(areas.body.origin.x + 0.5f * areas.body.size.width,
                               areas.body.origin.y + areas.body.size.height + 5.0f));
        swipeDown(engine::Point(std::max(top.x, kKnifeReachX), top.y),
                  std::min(areas.body.size.height + 10.0f, 140.0f));
        wait_ = pause(kSwipePause);
        return;
    }
    if (combat->isCooling(weapon)) {
        return;
    }
    const int roundsBefore = weapon == combat::kPistol ? 0 : combat->rounds(weapon);
    tap(slip(leadAim(zombie, target.slot, weapon)));
    if (weapon != combat::kPistol && combat->rounds(weapon) < roundsBefore) {
        (weapon == combat::kGrenadeLauncher ? grenadesFired_ : rocketsFired_) += 1;
    }
    wait_ = pause(kTapPause);
}

void AutoplayBot::tapButton(int weapon) {
    const engine::Node* button = layer_.getWeaponButtons()[static_cast<std::size_t>(weapon)];
    const engine::Size size = button->getContentSize();
    const engine::Point world =
        button->convertToWorldSpace(engine::Point(0.5f * size.width, 0.5f * size.height));
    tap(layer_.convertToNodeSpace(world));
}

void AutoplayBot::tap(engine::Point layerPoint) {
    began(layerPoint);
    ended();
}

void AutoplayBot::swipeDown(engine::Point top, float length) {
    began(top);
    for (float down = 8.0f; down <= length; down += 8.0f) {
        moved(engine::Point(top.x, top.y - down));
    }
    ended();
}

engine::Touch* AutoplayBot::finger(engine::Point layerPoint) {
    engine::Director& director = engine::Director::getInstance();
    const engine::Point design = layer_.convertToWorldSpace(layerPoint);
    touch_->setTouchInfo(director.convertToUI(design), design);
    return touch_.get();
}

void AutoplayBot::began(engine::Point layerPoint) {
    touch_ = engine::Touch::create(1);
    engine::Touch* touch = finger(layerPoint);
    ++touches_;
    engine::Director::getInstance().getTouchDispatcher().touchesBegan({touch});
}

void AutoplayBot::moved(engine::Point layerPoint) {
    engine::Touch* touch = finger(layerPoint);
    engine::Director::getInstance().getTouchDispatcher().touchesMoved({touch});
}

void AutoplayBot::ended() {
    engine::Director::getInstance().getTouchDispatcher().touchesEnded({touch_.get()});
}
