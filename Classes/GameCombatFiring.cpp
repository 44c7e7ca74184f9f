// The player's side of the fight: the weapon bar, shots, the knife, cooldowns and ammunition.

#include "Classes/GameAnimation.h"
#include "Classes/GameCombat.h"
#include "Classes/GameLayer.h"
#include "Classes/GameLayerHelpers.h"
#include "Classes/GameSprites.h"
#include "Classes/RandomSource.h"
#include "Classes/combat/AimGeometry.h"
#include "Classes/combat/DesignArea.h"
#include "Classes/combat/HandRecoil.h"
#include "Classes/combat/LauncherAmmo.h"
#include "Classes/combat/ShotPlan.h"
#include "engine/core/Animate.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/CallFunc.h"
#include "engine/core/MoveActions.h"
#include "engine/core/PlistReader.h"
#include "engine/core/RotateActions.h"
#include "engine/core/Sequence.h"
#include "engine/core/Spawn.h"
#include "engine/core/Sprite.h"
#include "engine/core/TextureCache.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MotionStreak.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ProgressTimer.h"
#include "ui/label/QBImageLabelSprite.h"

namespace {

constexpr int kProjectileDepth = 30;
// One above the projectile, so that the streak is drawn over the bullet.
constexpr int kStreakDepth = 31;
constexpr int kTrailDepth = 1900;
constexpr float kCooldownInterval = 0.1f;
constexpr float kKnifeFrameSeconds = 0.07f;
constexpr float kStreakFadeSeconds = 0.3f;
// A new shot cuts the last one's kick or slash short, but not the red flash of a hit.
constexpr int kRecoilTag = 0x5ec0;

// The bound passed to below must match the number of names in the list.
const char* swordSound(RandomSource& random) {
    static const char* const kSounds[] = {"sword1.mp3", "sword2.mp3", "sword3.mp3"};
    return kSounds[random.below(3)];
}

// If the file cannot be loaded, the sprite keeps the texture it has.
void showTexture(engine::Sprite* sprite, const char* file) {
    if (engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(file)) {
        sprite->setTexture(texture);
    }
}

}  // namespace

// Copies the weapon chosen in the layer's table into firing_ and field_. The touch handlers call
// it first, so a change of weapon takes effect at the next touch. The early return matters in
// touchMoved: without it the swipe's hit list would be cleared at every move, and one slash could
// hit the same zombie again and again.
void GameCombat::followWeaponInHand() {
    const int inHand = layer_.weaponTable_.currentWeapon;
    if (inHand == firing_.CurrentWeapon()) {
        return;
    }
    firing_.ChangeWeapon(inHand);
    field_.Setup().currentWeapon = inHand;
    if (inHand == combat::kKnife) {
        field_.ClearSwipeHits();
    }
}

// Turns a touch into a shot or a slash. When firing_ refuses the touch, neither a cooldown nor an
// attack starts.
void GameCombat::touchBegan(engine::Point location) {
    followWeaponInHand();
    const int weapon = firing_.CurrentWeapon();
    if (!firing_.TouchBegan(location)) {
        return;
    }
    startCooldown(weapon);
    if (weapon == combat::kKnife) {
        shootBullet_weapon_0();
    } else {
        shootBullet(weapon);
    }
}

// The knife does its damage here, along the path of the finger. The swipe turns one move into a
// series of points, and each is tested against the zombies, so a fast move does not jump over one.
void GameCombat::touchMoved(engine::Point current, engine::Point previous) {
    followWeaponInHand();
    if (firing_.CurrentWeapon() != combat::kKnife || stopped_) {
        return;
    }
    const std::vector<engine::Point> samples = swipe_.Move(current, previous);
    if (samples.empty()) {
        return;
    }
    // Runs before the samples are tested, and writeBackHp after them: the field works on its own
    // state, and the hit points go back once for the whole move.
    syncField();
    for (const engine::Point& sample : samples) {
        field_.ZombieInRect_weapon_0(sample, 10);
    }
    writeBackHp();
}

// Ends the swipe and forgets whom it has hit, so the next slash can hit the same zombies again.
void GameCombat::touchEnded() {
    swipe_.End();
    field_.ClearSwipeHits();
    writeBackHp();
}

// Runs a timer every 0.1 seconds until this weapon has cooled down. It works on the captured
// weapon, not the one in hand, so a cooldown goes on after the player switches. The key is
// captured by value because the timer outlives this call.
void GameCombat::startCooldown(int weapon) {
    const std::string key = cooldownTimerKey(weapon);
    layer_.schedule(
        [this, weapon, key](float) {
            const float percent = firing_.CooldownTick(weapon);
            // The pistol has no overlay.
            static constexpr int kOverlay[] = {0, -1, 1, 2};
            // Index 0 is the knife with bar 0, the pistol's -1 skips the drawing, and the two
            // launchers use bars 1 and 2.
            if (kOverlay[weapon] >= 0) {
                layer_.cooldownBars_[static_cast<std::size_t>(kOverlay[weapon])]->setPercentage(
                    percent);
            }
            if (!firing_.IsCooling(weapon)) {
                layer_.unschedule(key);
            }
        },
        key, kCooldownInterval);
}

// Turns the hand towards the aim point, then plays the weapon's sound and its slash or kick. It
// leaves the angle in handAngle_ for shootBullet, and reads grenadeAngle_, which shootBullet must
// have set first for a grenade.
void GameCombat::HandRotateTo() {
    const engine::Point aim = firing_.AimPoint();
    handAngle_ = combat::GetAngle(layer_.gunPivot_, aim);
    const int weapon = firing_.CurrentWeapon();
    const combat::HandRecoil recoil = combat::HandRotateTo(weapon, handAngle_, grenadeAngle_);
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    if (weapon == combat::kKnife) {
        audio.playEffect(swordSound(*layer_.random_));
        engine::Sprite* shown =
            recoil.knifeSlashUp ? layer_.knifeUpSprite_ : layer_.knifeDownSprite_;
        engine::Sprite* hidden =
            recoil.knifeSlashUp ? layer_.knifeDownSprite_ : layer_.knifeUpSprite_;
        shown->setPosition(recoil.knifeSlashUp ? layer_.knifeUpPoint_ : layer_.knifeDownPoint_);
        shown->setVisible(true);
        hidden->setVisible(false);
        const std::vector<std::string> frames =
            recoil.knifeSlashUp ? GameAnimation::numbered("daoshang%04d.png", 1, 6)
                                : GameAnimation::numbered("daoxia%04d.png", 1, 7);
        shown->stopActionByTag(kRecoilTag);
        // At 0.07 seconds a frame, the six-frame slash takes 0.42 seconds and the seven-frame one
        // 0.49. The closing callback resets both sprites because a slash cut short by its tag does
        // not reach its own callback and would leave its sprite on a middle frame.
        engine::FiniteTimeAction* slash = engine::Sequence::create(
            {GameAnimation::ofFiles(frames, kKnifeFrameSeconds), engine::CallFunc::create([this] {
                 showTexture(layer_.knifeUpSprite_, "daoshang0001.png");
                 showTexture(layer_.knifeDownSprite_, "daoxia0001.png");
             })});
        slash->setTag(kRecoilTag);
        shown->runAction(slash);
        return;
    }
    // Indexed by weapon. The first entry is null and is not reached, since the knife has returned
    // above.
    static const char* const kShotSounds[] = {nullptr, "passLayer_btn.wav", "grenadeshoot.mp3",
                                              "rocketlauch.wav"};
    const unsigned id = audio.playEffect(kShotSounds[weapon]);
    if (weapon == combat::kRocketLauncher) {
        rocketSoundId_ = id;
    }
    engine::Sprite* gun = layer_.gunSprites_[static_cast<std::size_t>(weapon - 1)];
    gun->stopActionByTag(kRecoilTag);
    // A kick that was stopped halfway leaves the gun turned, so the angle is set outright before
    // the new kick. With a start of 30 and a kick of 10 degrees the gun goes to 40 and back to 30.
    gun->setRotation(recoil.startAngle);
    engine::FiniteTimeAction* kick = engine::Sequence::create(
        {engine::RotateTo::create(recoil.kickSeconds, recoil.startAngle + recoil.kickDegrees),
         engine::RotateTo::create(recoil.returnSeconds, recoil.startAngle)});
    kick->setTag(kRecoilTag);
    gun->runAction(kick);
}

// A slash needs no projectile: this shows and sounds the swing, while touchMoved finds the zombies
// it hits.
void GameCombat::shootBullet_weapon_0() {
    HandRotateTo();
}

// Builds one shot: the sprite, its planned flight, an optional streak or trail, and the record
// used for hit tests. Not for the knife, whose entry in kImages is null.
void GameCombat::shootBullet(int weapon) {
    static const char* const kImages[] = {nullptr, "bullet.png", "liudan_bullet.png",
                                          "huojiandan.png"};
    const _bulletdata& row = layer_.weaponTable_.weapons[static_cast<std::size_t>(weapon)];
    engine::Sprite* sprite = GameSprites::fromFile(kImages[weapon]);
    // The bullet is placed by its centre, a grenade or rocket by the middle of its right edge, so
    // for those two it is the front end that reaches the target point.
    sprite->setAnchorPoint(weapon == combat::kPistol ? engine::Point(0.5f, 0.5f)
                                                     : engine::Point(1.0f, 0.5f));
    sprite->setPosition(layer_.gunPivot_);
    // The projectile starts out transparent, and nothing in this method makes it visible.
    sprite->setOpacity(0);

    combat::ShotInput input;
    input.weaponIndex = weapon;
    input.aimPoint = firing_.AimPoint();
    input.pivot = layer_.gunPivot_;
    input.spriteWidth = sprite->getContentSize().width;
    input.grenadeRange = layer_.weaponTable_.weapons[combat::kGrenadeLauncher].range;
    const combat::ShotPlan plan = combat::PlanShot(input);

    // The order differs on purpose. HandRotateTo reads grenadeAngle_, so a grenade's angle must be
    // stored before the call; for the other weapons HandRotateTo itself computes handAngle_, so
    // the sprite is turned after it.
    if (weapon == combat::kGrenadeLauncher) {
        grenadeAngle_ = combat::GetAngle(layer_.gunPivot_, plan.targetPoint);
        sprite->setRotation(grenadeAngle_);
        HandRotateTo();
    } else {
        HandRotateTo();
        sprite->setRotation(handAngle_);
    }
    layer_.addChild(sprite, kProjectileDepth);

    ShotNodes nodes;
    nodes.sprite = sprite;
    if (weapon == combat::kPistol) {
        engine::MotionStreak* streak = engine::MotionStreak::create(
            kStreakFadeSeconds, 0.0f, 1.0f, engine::Color3B(255, 255, 255), "333.png");
        // The streak may be null; nodes.extra is then null as well, and the shot flies without
        // one.
        if (streak) {
            streak->setAnchorPoint(engine::Point(1.0f, 0.5f));
            streak->setBlendMode(engine::BlendMode::Additive);
            streak->setVisible(false);
            layer_.addChild(streak, kStreakDepth);
        }
        nodes.extra = streak;
    } else if (weapon == combat::kRocketLauncher) {
        nodes.extra = engine::ParticleSystem::createWithDictionary(
            engine::PlistReader::dictionaryWithContentsOfFile("shoot4.plist"));
    }
    if (weapon == combat::kRocketLauncher && nodes.extra) {
        nodes.extra->setPosition(sprite->getPosition());
        nodes.extra->setVisible(false);
        // The tag is the index this shot is about to get: with two projectiles in the list it is
        // 2, and push_back below puts the shot at index 2. The trail must therefore be tagged
        // before the record is added.
        nodes.extra->setTag(static_cast<int>(projectiles_.size()));
        layer_.addChild(nodes.extra, kTrailDepth);
        // The trail is not attached to the rocket; it keeps pace by moving to the same target in
        // the same time.
        nodes.extra->runAction(engine::MoveTo::create(plan.flightTime, plan.targetPoint));
    }

    combat::Projectile shot;
    shot.weaponKind = combat::WeaponKindOf(weapon);
    shot.damage = row.damage;
    // Taken after the sprite has its anchor, position and rotation, since all three shape the box.
    shot.bounds = sprite->boundingBox();
    shot.targetPoint = plan.targetPoint;
    shot.lowShot = plan.lowShot;
    // The record and its nodes are added together, so one index serves both lists, and before the
    // flight starts, because runTestOf is started along with it.
    projectiles_.push_back(shot);
    shotNodes_.push_back(nodes);

    const int weaponKind = shot.weaponKind;
    sprite->runAction(engine::Spawn::create(
        {engine::MoveTo::create(plan.flightTime, plan.targetPoint),
         engine::CallFunc::create([this, weaponKind] { runTestOf(weaponKind); })}));
    if (weapon != combat::kPistol) {
        showAmmo(weapon);
    }
}

// Labels exist from the grenade launcher on, so that weapon uses label 0 and the rocket launcher
// label 1. The knife or pistol would give an index below zero and must not be passed.
void GameCombat::showAmmo(int weapon) {
    const int count = firing_.Rounds(weapon);
    QBImageLabelSprite* label =
        layer_.ammoLabels_[static_cast<std::size_t>(weapon - combat::kGrenadeLauncher)];
    const engine::Node* item = layer_.weaponButtons_[static_cast<std::size_t>(weapon)];
    const combat::AmmoLabel text = combat::AmmoLabelFor(count, item->getContentSize().width);
    label->setTextWithSpace(text.text, static_cast<float>(combat::AmmoLabel::kGlyphSpacing),
                            QBImageLabelSpriteFileTypeImage);
    label->setPosition(text.position);
}
