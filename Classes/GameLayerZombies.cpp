// Zombies entering the field: their sprites, HP bars and the walk (or leaps) to the barricade.

#include "Classes/GameCombat.h"
#include "Classes/GameLayer.h"
#include "Classes/GameSprites.h"
#include "Classes/ZombieKnockBack.h"
#include "Classes/ZombieLeapPlan.h"
#include "Classes/ZombiePath.h"
#include "Classes/ZombieSprite.h"
#include "Classes/ZombieWalk.h"
#include "Classes/ZombieWalkPlan.h"
#include "Classes/ZombieWalkTable.h"
#include "engine/base/Log.h"
#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/CallFunc.h"
#include "engine/core/MoveActions.h"
#include "engine/core/Repeat.h"
#include "engine/core/Sequence.h"
#include "engine/core/Spawn.h"
#include "engine/ui/ProgressTimer.h"

namespace {

// Both depths are among the zombie sprite's children; the higher one draws the filling over its
// background.
constexpr int kHpBarBackDepth = 1;
constexpr int kHpBarDepth = 2;

// N is deduced from the argument, so the crouch, flight and landing lists can differ in length.
// Each frame is shown for delay seconds.
template <std::size_t N>
engine::Animation* animationOfFrames(const std::array<const char*, N>& names, float delay) {
    std::vector<engine::SpriteFrame*> frames;
    for (const char* name : names) {
        frames.push_back(GameSprites::frame(name));
    }
    return engine::Animation::create(frames, delay);
}

}  // namespace

void GameLayer::attachHpBar(ZombieSprite* sprite, float xFactor, float yFactor,
                            _zombiedata& record) {
    const engine::Size size = sprite->getContentSize();
    const engine::Point at(xFactor * size.width, yFactor * size.height);
    engine::Sprite* back = GameSprites::fromFile("zombie_hp_bottom.png");
    back->setPosition(at);
    back->setVisible(false);
    sprite->addChild(back, kHpBarBackDepth);
    engine::ProgressTimer* bar =
        engine::ProgressTimer::create(GameSprites::fromFile("zombie_hp.png"));
    bar->setType(engine::ProgressTimer::Type::Bar);
    // Midpoint x 0 with change rate (1, 0) keeps the bar at full height and makes it shrink toward
    // its left end as the percentage falls.
    bar->setMidpoint(engine::Point(0.0f, 0.0f));
    bar->setBarChangeRate(engine::Point(1.0f, 0.0f));
    bar->setPercentage(100.0f);
    bar->setPosition(at);
    sprite->addChild(bar, kHpBarDepth);
    // The record only points at the two pictures, which belong to the sprite as its children, so
    // the pointers are good no longer than the sprite keeps them.
    record.hpBar = bar;
    record.hpBarBack = back;
    record.hpBarXFactor = xFactor;
    record.hpBarYFactor = yFactor;
}

float GameLayer::heroX() const {
    // The hero is drawn on entering the stage; before that it stands where it will be drawn.
    return heroSprite_ ? heroSprite_->getPositionX() : heroPoint_.x;
}

// Fills the record completely before addLiveZombie copies it into the list; a field set on the
// caller's record afterwards would not reach the live zombie.
int GameLayer::enlistZombie(ZombieSprite* sprite, const ZombiePath::EndOfWalk& end,
                            const ZombieWalkLook& look, _zombiedata& record) {
    // With the anchor at the bottom centre, laneY is the height of the feet, so pictures of
    // different heights stand on the same lane.
    sprite->setAnchorPoint(engine::Point(0.5f, 0.0f));
    sprite->setPosition(0.0f, static_cast<float>(end.laneY));
    record.sprite = sprite;
    record.endPoint = end.endPoint;
    record.zOrder = end.zOrder;
    record.laneY = end.laneY;
    record.markAttached = false;
    attachHpBar(sprite, look.hpBarX, look.hpBarY, record);
    return addLiveZombie(record);
}

// The slot is the list size before the push, so with four live zombies the new one gets 4. The
// sprite, its child tag and the end-of-walk callback all keep this number, so erasing an entry
// from the middle would make later slots point at the wrong zombie.
int GameLayer::addLiveZombie(_zombiedata record) {
    const int slot = static_cast<int>(liveZombies_.size());
    record.sprite->SetZombieData(slot);
    liveZombies_.push_back(record);
    return slot;
}

void GameLayer::ZombieBeginMove(_zombiedata record) {
    // Must come before the general walk: this kind has a table entry too, so the lookup below
    // would not turn it away.
    if (record.kind == ZombieWalkTable::kLeapingBoss) {
        Zombie_11_BeginMove(record);
        return;
    }
    const ZombieWalkLook* look = ZombieWalkTable::find(record.kind);
    if (!look) {
        // The level reader refuses such kinds; a record that gets here anyway is not drawn.
        engine::logError("zombie of unknown kind " + std::to_string(record.kind) + " not started");
        return;
    }
    if (look->isBoss) {
        engine::AudioEngine::getInstance().playEffect("boss_come.mp3");
    }
    // The end point is fixed here from the hero's x at this moment and is not recomputed during
    // the walk. The random source is passed in, so moving this call among other draws can change a
    // seeded run.
    const ZombiePath::EndOfWalk end =
        ZombiePath::GetPointofEnd(record.roadIndex, record.attackType, record.range, look->isBoss,
                                  record.kind, heroX(), *random_);
    // Walks start at x 0, so the end point's x is also the distance to cover.
    const ZombieWalkPlan plan = ZombieWalkPlan::plan(*look, end.endPoint.x, record.speed);

    std::vector<engine::SpriteFrame*> frames;
    // Frame names count from 1, hence the inclusive bound: a frameCount of 8 asks for frames 1 to
    // 8.
    for (int frame = 1; frame <= look->frameCount; ++frame) {
        frames.push_back(GameSprites::frame(ZombieWalkTable::frameName(*look, frame)));
    }
    ZombieSprite* sprite =
        ZombieSprite::spriteWithSpriteFrameName(ZombieWalkTable::frameName(*look, 1));
    // Enlisting comes first because the walk's callback and the child tag both need the slot.
    const int slot = enlistZombie(sprite, end, *look, record);

    sprite->runAction(ZombieWalk::create(engine::Animation::create(frames, plan.delayPerFrame),
                                         plan.repeatCount, plan.walkTime, end.endPoint,
                                         walkEnded(slot, sprite)));
    addChild(sprite, ZombiePath::spriteDepth(record.kind, end.zOrder), slot);
}

void GameLayer::Zombie_11_BeginMove(_zombiedata record) {
    engine::AudioEngine::getInstance().playEffect("boss_come.mp3");
    const ZombieWalkLook* look = ZombieWalkTable::find(ZombieWalkTable::kLeapingBoss);
    const ZombiePath::EndOfWalk end =
        ZombiePath::GetPointofEnd(record.roadIndex, record.attackType, record.range, true,
                                  ZombieWalkTable::kLeapingBoss, heroX(), *random_);
    const ZombieLeapPlan plan = ZombieLeapPlan::plan(end.endPoint.x, record.speed);

    ZombieSprite* sprite = ZombieSprite::spriteWithSpriteFrameName(ZombieLeapPlan::kStandingFrame);
    const int slot = enlistZombie(sprite, end, *look, record);
    addChild(sprite, ZombiePath::kLeapingBossDepth, slot);

    // The boss is already enlisted and on the field here, so with no leap to make it keeps its
    // slot and stands at x 0, with no action run and walkEnded not called.
    if (plan.leaps == 0) {
        return;
    }
    const float delay = ZombieLeapPlan::kFrameDelay;
    // One leap: crouch on the spot, fly while moving, land on the spot. The move is relative, so
    // repeats add up: three leaps of 50 starting at x 0 end at 150.
    engine::FiniteTimeAction* leap = engine::Sequence::create(
        {engine::Animate::create(animationOfFrames(ZombieLeapPlan::kCrouchFrames, delay)),
         engine::Spawn::create(
             {engine::Animate::create(animationOfFrames(ZombieLeapPlan::kFlightFrames, delay)),
              engine::MoveBy::create(ZombieLeapPlan::kLeapMoveSeconds,
                                     engine::Point(plan.leapDistance, 0.0f))}),
         engine::Animate::create(animationOfFrames(ZombieLeapPlan::kLandingFrames, delay))});
    // The callback sits outside the Repeat, so it fires once after the last landing and not after
    // each leap.
    sprite->runAction(
        engine::Sequence::create({engine::Repeat::create(leap, plan.leaps),
                                  engine::CallFunc::create(walkEnded(slot, sprite))}));
}

// The attack loop starts on the walk's last step, not a frame after it.
std::function<void()> GameLayer::walkEnded(int slot, ZombieSprite* sprite) {
    // Captures the slot and not a reference to the record, since a later push_back may move the
    // list's storage. combat_ is tested when the walk ends, not when the callback is made.
    return [this, slot, sprite] {
        if (combat_) {
            combat_->walkEnded(static_cast<std::size_t>(slot), sprite);
        }
    };
}

void GameLayer::Zombie_Displacement_Back(int slot) {
    if (slot < 0 || slot >= static_cast<int>(liveZombies_.size())) {
        return;
    }
    const _zombiedata& zombie = liveZombies_[static_cast<std::size_t>(slot)];
    // An empty result means this hit does not move the zombie. The push is worked out from where
    // the sprite stands now, which may be partway through its walk.
    const auto knockBack = ZombieKnockBack::Zombie_Displacement_Back(zombie.displacement,
                                                                     zombie.sprite->getPosition());
    if (!knockBack) {
        return;
    }
    // Both moves go to absolute points, one after the other, so the sprite finishes exactly at
    // backTo.
    zombie.sprite->runAction(engine::Sequence::create(
        {engine::MoveTo::create(ZombieKnockBack::kPushSeconds, knockBack->pushedTo),
         engine::MoveTo::create(ZombieKnockBack::kReturnSeconds, knockBack->backTo)}));
}
