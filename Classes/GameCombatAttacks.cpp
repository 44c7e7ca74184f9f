// The zombies' side of the fight: attack cycles at the end of the walk, ranged shots, hits on
// the hero, the barricade's damage, the low-HP warning and the hero's death.

#include "Classes/DataManage.h"
#include "Classes/GameAnimation.h"
#include "Classes/GameCombat.h"
#include "Classes/GameLayer.h"
#include "Classes/GameSprites.h"
#include "Classes/LevelPhase.h"
#include "Classes/RandomSource.h"
#include "Classes/ZombieAttackFrames.h"
#include "Classes/ZombieSprite.h"
#include "Classes/combat/AttackCycle.h"
#include "Classes/combat/DeathSequence.h"
#include "Classes/combat/DesignArea.h"
#include "Classes/combat/ZombieHitAreas.h"
#include "engine/core/Animate.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/CallFunc.h"
#include "engine/core/DelayTime.h"
#include "engine/core/FadeActions.h"
#include "engine/core/JumpActions.h"
#include "engine/core/LayerColor.h"
#include "engine/core/MoveActions.h"
#include "engine/core/RemoveSelf.h"
#include "engine/core/Repeat.h"
#include "engine/core/Sequence.h"
#include "engine/core/Spawn.h"
#include "engine/core/Sprite.h"
#include "engine/core/TextureCache.h"
#include "engine/core/TintActions.h"
#include "engine/ui/ProgressTimer.h"
#include "support/locale/SHLanguages.h"

namespace {

constexpr float W = combat::kDesignWidth;
constexpr float H = combat::kDesignHeight;
constexpr int kWarningDepth = 1999;
// Names the overlay's timer for both schedule and unschedule in startDeathSequence; the two must
// use the same key or the timer would not stop.
const char* const kOverlayKey = "GameLayer::Set_Layer_Color";

// Tints to red in 0.1 s and back to 255, 255, 255 (no tint) in another 0.1 s. An action belongs to
// one node at a time, so callers build a new one for each sprite they flash.
engine::FiniteTimeAction* flashAction() {
    return engine::Sequence::create(
        {engine::TintTo::create(0.1f, 255, 0, 0), engine::TintTo::create(0.1f, 255, 255, 255)});
}

// The pause after wave 1 already counts as wave 2. The default takes in every phase not listed, so
// it also answers 3 for a phase that belongs to no wave.
int waveOfPhase(int phase) {
    switch (phase) {
        case kPhaseWave1:
        case kPhaseWave1Finishing:
            return 1;
        case kPhaseWave1Pause:
        case kPhaseWave2:
        case kPhaseWave2Finishing:
            return 2;
        default:
            return 3;
    }
}

}  // namespace

// The guard at the head of each step that a sprite's action runs later. A slot is only an index
// and may mean another zombie once the wave has changed, so the generation must match too: a cycle
// started at generation 0 is refused once generation_ is 1. The slot is checked against both
// vectors because zombies_ can be behind the layer's list until the next sync.
bool GameCombat::ownsSlot(std::size_t slot, int generation) const {
    return !stopped_ && generation == generation_ && slot < zombies_.size() &&
           slot < layer_.liveZombies_.size();
}

// Only the zombie whose walk ended is brought up to date: all of them would cost a wave
// whose zombies reach the barricade together the square of their number.
void GameCombat::walkEnded(std::size_t slot, const ZombieSprite* sprite) {
    // Must come before the ownsSlot test: a zombie that came out since the last sync has no entry
    // in zombies_ yet, and its slot would be refused. Comparing the sprite then makes sure the
    // slot still holds the zombie whose walk ended.
    adoptNewZombies();
    if (!ownsSlot(slot, generation_) || layer_.liveZombies_[slot].sprite != sprite) {
        return;
    }
    syncZombie(slot);
    startAttack(slot);
}

// Safe to call repeatedly: walkEnded and startAttacks can both reach the same zombie, and the flag
// lets only the first start a loop. Two loops on one sprite would double its hits. The flag is set
// before the cycle begins and stays set even if ZombieAttack returns at once.
void GameCombat::startAttack(std::size_t slot) {
    if (attacks_[slot].attacking || !zombies_[slot].visible) {
        return;
    }
    attacks_[slot].attacking = true;
    ZombieAttack(slot, generation_);
}

// A zombie with no walk at all (a leaping boss that starts at its end point) has no walk's end
// to start it: its sprite has no action left.
void GameCombat::startAttacks() {
    for (std::size_t slot = 0; slot < zombies_.size(); ++slot) {
        if (layer_.liveZombies_[slot].sprite->numberOfRunningActions() == 0) {
            startAttack(slot);
        }
    }
}

// Plays one cycle. The loop comes from the last step of each sequence, which calls this method
// again with the same slot and generation. It therefore ends by itself when the slot is no longer
// owned, the hp falls below 1 or the kind has no attack.
void GameCombat::ZombieAttack(std::size_t slot, int generation) {
    if (!ownsSlot(slot, generation)) {
        return;
    }
    const _zombiedata& zombie = layer_.liveZombies_[slot];
    const combat::AttackCycle cycle = combat::AttackCycleOf(zombie.kind);
    if (zombies_[slot].hp < 1 || cycle.shape == combat::CycleShape::kNone) {
        return;
    }
    // No sequence is queued here, since the zombie dies in its own blast and has no next cycle.
    if (cycle.shape == combat::CycleShape::kExploding) {
        explode(slot);
        return;
    }
    ZombieSprite* sprite = zombie.sprite;
    const ZombieAttackFrames frames = ZombieAttackFrames::of(zombie.kind);
    const float delay = combat::AttackFrameDelay(zombie.frequency, cycle.frames);
    auto again =
        engine::CallFunc::create([this, slot, generation] { ZombieAttack(slot, generation); });
    // Runs after this method has returned, so it captures values and no reference to the zombie's
    // record. The method it calls checks the slot again and looks the record up afresh.
    auto hit = engine::CallFunc::create([this, slot, generation, cycle] {
        if (cycle.hit == combat::HitShape::kMelee) {
            AttackHero(slot, generation);
        } else {
            Zombie_Remote_Attacker(slot, generation);
        }
    });
    switch (cycle.shape) {
        case combat::CycleShape::kOrdinary:
            // The hit follows the swing, so it lands once the last frame has been shown.
            sprite->runAction(engine::Sequence::create(
                {GameAnimation::ofFrames(frames.swing, delay), hit, again}));
            break;
        case combat::CycleShape::kFlying: {
            // Each way takes as long as the whole swing: 8 frames at 0.05 s give 0.4 s out and 0.4
            // s back. The hit lands on arrival, and the swing plays during the return.
            const float flight = static_cast<float>(cycle.frames) * delay;
            // Read before the flight starts, as the sprite must return to this point for the next
            // cycle to start from the same place.
            const engine::Point home = sprite->getPosition();
            sprite->runAction(engine::Sequence::create(
                {engine::MoveTo::create(flight, layer_.heroPoint_), hit,
                 engine::Spawn::create({GameAnimation::ofFrames(frames.swing, delay),
                                        engine::MoveTo::create(flight, home)}),
                 GameAnimation::ofFrames(frames.rest, delay, 2), again}));
            break;
        }
        case combat::CycleShape::kTwoPart:
            // The hit is spawned beside the second part, so it lands as that part begins. Spawn
            // lasts as long as its longest member, so the next cycle still waits for the animation
            // to finish.
            sprite->runAction(engine::Sequence::create(
                {GameAnimation::ofFrames(frames.swing, delay),
                 engine::Spawn::create({hit, GameAnimation::ofFrames(frames.secondPart, delay)}),
                 again}));
            break;
        default:
            break;
    }
}

void GameCombat::explode(std::size_t slot) {
    _zombiedata& zombie = layer_.liveZombies_[slot];
    combat::CombatZombie& state = zombies_[slot];
    ZombieSprite* sprite = zombie.sprite;
    sprite->setVisible(false);
    // The body rectangle has to be set first, because the explosion position on the next line is
    // worked out from it.
    combat::SetZombie_HeadAndBody_Rect(state, sprite->boundingBox(), state.kind);
    state.position = combat::ExplosionPosition(zombie.endPoint, state.bodyRect);
    state.visible = false;
    // The kill stops the sprite's actions; the hit is run on it after that and lands on the
    // next frame.
    const combat::KillRecord record = ledger_.ZombieDead(state, hero_.IsDead());
    writeBackHp();
    ZombieKilled(slot, record);
    // The blast has happened: its hit lands even when the kill has ended the wave in between
    // and the record is gone, but not on a hero whose level is already won or over.
    const int damage = zombie.damage;
    const int kind = zombie.kind;
    // Calls applyHit directly: AttackHero would drop the hit through ownsSlot if the kill had
    // moved the generation on.
    sprite->runAction(engine::CallFunc::create([this, damage, kind] {
        if (!stopped_ && !levelWon_) {
            applyHit(damage, kind, combat::AttackCycleOf(kind).meleeSound);
        }
    }));
}

void GameCombat::AttackHero(std::size_t slot, int generation) {
    if (!ownsSlot(slot, generation)) {
        return;
    }
    const _zombiedata& zombie = layer_.liveZombies_[slot];
    applyHit(zombie.damage, zombie.kind, combat::AttackCycleOf(zombie.kind).meleeSound);
}

void GameCombat::Zombie_Remote_Attacker(std::size_t slot, int generation) {
    if (!ownsSlot(slot, generation)) {
        return;
    }
    const _zombiedata& zombie = layer_.liveZombies_[slot];
    engine::Point from;
    // A kind without a launch point fires nothing, and the cycle simply goes on.
    if (!combat::RangedLaunchPoint(zombie.kind, zombie.sprite->getPosition(),
                                   zombie.sprite->getContentSize(), from)) {
        return;
    }
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    engine::Sprite* shot = nullptr;
    engine::FiniteTimeAction* flight = nullptr;
    // Kind 14 throws in an arc 20 points high; the other ranged kinds spit in a straight line.
    // Both shots fly 0.5 s, and ranged_ keeps the damage until landing.
    if (zombie.kind == 14) {
        static const char* const kSounds[] = {"sword1.mp3", "sword2.mp3", "sword3.mp3"};
        audio.playEffect(kSounds[layer_.random_->below(3)]);
        ranged_.LaunchThrow(zombie.damage);
        shot = GameSprites::fromFile("xuekuai.png");
        flight = engine::JumpTo::create(0.5f, layer_.heroPoint_, 20.0f, 1);
    } else {
        ranged_.LaunchSpit(zombie.damage);
        audio.playEffect("zombie_Spit.wav");
        shot = GameSprites::fromFile("koushui.png");
        flight = engine::MoveTo::create(0.5f, layer_.heroPoint_);
    }
    shot->setPosition(from);
    layer_.addChild(shot, zombie.zOrder + 2);
    lethalKind_ = zombie.kind;
    // The shot is a node of its own and its callback holds no slot, so it can still land after the
    // zombie that launched it has died.
    shot->runAction(engine::Sequence::create(
        {flight, engine::CallFunc::create([this] { AttackHero_RoundZombie(); }),
         engine::RemoveSelf::create()}));
}

void GameCombat::AttackHero_RoundZombie() {
    // A shot still in the air when play has stopped lands on no one: not after the last zombie
    // fell (it would take the won level away), nor after the hero's death has cleared the field.
    if (stopped_ || levelWon_) {
        return;
    }
    // No sound is passed, since the shot played its own at launch.
    applyHit(ranged_.LandingDamage(), lethalKind_, nullptr);
}

// Melee hits, blasts and landed shots all end here, so the health bar, barricade, warning and
// death are handled in one place. A null sound plays nothing.
void GameCombat::applyHit(int damage, int kind, const char* sound) {
    if (sound) {
        engine::AudioEngine::getInstance().playEffect(sound);
    }
    // Must be read before TakeHit, which can change the answer. Zombies can go on hitting while
    // the banner drops, and without this a later hit could start a second death sequence.
    const bool wasDead = hero_.IsDead();
    const combat::HeroHit hit = hero_.TakeHit(damage);
    layer_.setHeroHp(hero_.Hp());
    DrawHero_Hit(firing_.CurrentWeapon());

    layer_.heroHpBar_->setPercentage(hit.percent);
    layer_.heroHpFull_->setVisible(false);

    // With no image in the result, or one that fails to load, the barricade keeps its present
    // picture.
    if (hit.barricadeImage) {
        if (engine::Texture2D* texture =
                engine::TextureCache::getInstance()->addImage(hit.barricadeImage)) {
            layer_.barricadeSprite_->setTexture(texture);
        }
    }
    if (hit.startWarning) {
        engine::Sprite* warning = GameSprites::fromFile("will_dead_blood.png");
        warning->setPosition(0.5f * W, 0.5f * H);
        warning->setOpacity(0);
        layer_.addChild(warning, kWarningDepth);
        // The heartbeat stops after 0.5 + 2.0 = 2.5 s, together with the warning. The callback
        // reads heartbeatEffectId_ only then, so it finds the id stored after this call.
        warning->runAction(engine::Sequence::create(
            {engine::FadeIn::create(0.5f), engine::FadeOut::create(2.0f),
             engine::CallFunc::create([this] {
                 engine::AudioEngine::getInstance().stopEffect(heartbeatEffectId_);
                 hero_.EndWarning();
             })}));
        heartbeatEffectId_ = engine::AudioEngine::getInstance().playEffect("will_dead_heart.mp3");
    }
    if (hit.startDeath && !wasDead) {
        // Set before startDeathSequence, which writes this kind into the loss report.
        lethalKind_ = kind;
        startDeathSequence();
    }
}

void GameCombat::DrawHero_Hit(int weapon) {
    if (weapon == combat::kKnife) {
        layer_.knifeUpSprite_->runAction(flashAction());
        layer_.knifeDownSprite_->runAction(flashAction());
    } else if (weapon >= combat::kPistol && weapon <= combat::kRocketLauncher) {
        layer_.heroSprite_->runAction(flashAction());
        // The knife has its own two sprites and no entry in gunSprites_, hence the shift by one:
        // weapon 2 flashes gunSprites_[1].
        layer_.gunSprites_[static_cast<std::size_t>(weapon - 1)]->runAction(flashAction());
    }
    layer_.barricadeSprite_->runAction(flashAction());
}

void GameCombat::startDeathSequence() {
    const int phase = layer_.levelTimer_->phase();
    lossReport_ = "lost in wave " + std::to_string(waveOfPhase(phase)) +
                  ": the hero was killed by a zombie of kind " + std::to_string(lethalKind_);
    layer_.setTouchEnabled(false);
    layer_.stopPlayControls();
    engine::AudioEngine::getInstance().playBackgroundMusic("Fail.mp3", false);

    deathOverlay_ = engine::LayerColor::create(engine::Color4B(255, 0, 0, 0));
    layer_.coverWindow(deathOverlay_);
    layer_.addChild(deathOverlay_, GameLayer::kDepthDim);
    // Each step derives the next opacity from the overlay's current one, so no counter is kept.
    // The timer removes itself when the last opacity is reached.
    layer_.schedule(
        [this](float) {
            const int opacity =
                combat::DeathSequence::NextOverlayOpacity(deathOverlay_->getOpacity());
            deathOverlay_->setOpacity(static_cast<std::uint8_t>(opacity));
            if (combat::DeathSequence::OverlayDone(opacity)) {
                layer_.unschedule(kOverlayKey);
            }
        },
        kOverlayKey, combat::DeathSequence::kOverlayStepSeconds);

    engine::Sprite* banner =
        GameSprites::fromFile(SHLanguages::curLanguages()->valueForFile("deadbar.png"));
    banner->setPosition(0.5f * W, 2.0f * H);
    layer_.addChild(banner, GameLayer::kDepthBanner);
    // The banner's sequence paces the ending: it drops from above the screen to 0.6 of the height,
    // the field is cleared, it waits, leaves through the bottom, and only then does GameFail run.
    // Until ClearALL the fight behind the banner is still running.
    banner->runAction(engine::Sequence::create(
        {engine::MoveTo::create(combat::DeathSequence::kBannerDropSeconds,
                                engine::Point(0.5f * W, 0.6f * H)),
         engine::CallFunc::create([this] { layer_.ClearALL(); }),
         engine::DelayTime::create(combat::DeathSequence::kBannerWaitSeconds),
         engine::MoveTo::create(combat::DeathSequence::kBannerLeaveSeconds,
                                engine::Point(0.5f * W, -H)),
         engine::CallFunc::create([this] { layer_.GameFail(); })}));
}
