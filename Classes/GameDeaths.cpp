/*
 * Shows how a zombie dies: a plan computed from its kind and the kind of hit decides between a
 * falling corpse with flying pieces, a burst of blood, and a boss's own death animation.
 * corpseBoom is the entry and hands bosses on to Boss_Dead. The sprites are added to the field of
 * effects_ and play by themselves from then on. One boss death continues after its animation, when
 * callbacks let the body fall and burst at a point kept in members.
 */
#include "Classes/GameDeaths.h"

#include "Classes/GameAnimation.h"
#include "Classes/GameEffects.h"
#include "Classes/GameSprites.h"
#include "Classes/RandomSource.h"
#include "Classes/combat/BossDeath.h"
#include "Classes/combat/CorpsePlan.h"
#include "engine/core/Animate.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/CallFunc.h"
#include "engine/core/FadeActions.h"
#include "engine/core/JumpActions.h"
#include "engine/core/MoveActions.h"
#include "engine/core/RemoveSelf.h"
#include "engine/core/RotateActions.h"
#include "engine/core/Sequence.h"
#include "engine/core/Spawn.h"
#include "engine/core/Sprite.h"

namespace {

// The draw selects the steps, so the same number gives the same fall.
engine::FiniteTimeAction* topple(int draw) {
    std::vector<engine::FiniteTimeAction*> steps;
    for (const combat::ToppleStep& step : combat::ToppleSteps(draw)) {
        steps.push_back(engine::RotateTo::create(step.seconds, step.degrees));
    }
    return engine::Sequence::create(steps);
}

// Clears the top bit so that the result is not negative: 0x80000005 becomes 5.
int draw(RandomSource& random) {
    return static_cast<int>(random.next() & 0x7fffffff);
}

}  // namespace

void GameDeaths::corpseBoom(engine::Point point, int depth, int kind, int laneY, bool headShot,
                            float endX, float bodyWidth) {
    engine::AudioEngine::getInstance().playEffect("zombie_dead.wav");
    RandomSource& random = effects_.random();
    engine::Node& field = effects_.field();
    // Bosses and the bursting kinds have no fallen body among their frames.
    engine::Sprite* corpse =
        combat::CorpseShapeOf(kind) == combat::CorpsePlan::Shape::kCorpse
            ? GameSprites::fromFrame(combat::CorpseFrameOf(kind, headShot))
            : nullptr;
    // The sprite is made before the plan because PlanCorpse needs its height; a kind without a
    // corpse frame counts as height 0.
    const float corpseHeight = corpse ? corpse->getContentSize().height : 0.0f;
    const combat::CorpsePlan plan =
        combat::PlanCorpse(kind, headShot, point, laneY, corpseHeight, endX);
    // Bosses and bursting kinds leave the method here, so the rest deals with ordinary bodies, for
    // which corpse was created.
    if (plan.shape == combat::CorpsePlan::Shape::kBoss) {
        Boss_Dead(kind, point, depth, bodyWidth);
        return;
    }
    // A bursting kind's blood comes before its splash on the screen; a body kill splashes first.
    if (plan.shape == combat::CorpsePlan::Shape::kBurst) {
        effects_.Blood_Bomb(plan.bloodBurst, point);
        effects_.ScreenBlood_Bomb(point);
        return;
    }
    if (plan.screenSplash) {
        effects_.ScreenBlood_Bomb(point);
    }
    if (plan.bloodBurst != 0) {
        effects_.Blood_Bomb(plan.bloodBurst, point);
    }
    if (plan.neckSpray) {
        effects_.Neck_Spray_blood(plan.neckSprayAt, depth);
    }
    throwPieces(point, laneY, plan.pieces, plan.pieceScale, depth);
    // Ends a death that has neither a body to drop nor a closing burst.
    if (!plan.falls && plan.finalBurst == 0) {
        return;
    }
    if (plan.falls) {
        // Anchored at the middle of its lower edge and placed on the lane, the body topples about
        // its feet.
        corpse->setAnchorPoint(engine::Point(0.5f, 0.0f));
        corpse->setPosition(point.x, static_cast<float>(laneY));
        field.addChild(corpse, depth);
        corpse->runAction(engine::Sequence::create(
            {topple(draw(random)), engine::FadeOut::create(0.5f), engine::RemoveSelf::create()}));
    }
    if (plan.finalBurst != 0) {
        effects_.Blood_Bomb(plan.finalBurst, point);
    }
}

// Scatters the pieces from the point of death to the lane. Pieces with an even index jump and
// spin, those with an odd index slide straight down, so five pieces give three jumps and two
// slides. A count of zero throws nothing.
void GameDeaths::throwPieces(engine::Point point, int laneY, int pieces, float scale, int depth) {
    RandomSource& random = effects_.random();
    const auto lane = static_cast<float>(laneY);
    for (int i = 0; i < pieces; ++i) {
        engine::Sprite* piece =
            GameSprites::fromFrame(combat::CorpsePieceFrame(draw(random), pieces));
        piece->setPosition(point);
        piece->setScale(scale);
        effects_.field().addChild(piece, depth + 1);
        // below(200) gives 0 to 199, so a piece lands between 100 to the left and 99 to the right
        // of the body.
        const float x = point.x + static_cast<float>(random.below(200)) - 100.0f;
        engine::FiniteTimeAction* flight = nullptr;
        if (i % 2 == 0) {
            const auto height = static_cast<float>(random.below(60) + 10);
            const auto degrees = static_cast<float>(random.below(360) - 180);
            // The turn takes 0.8 seconds and the jump 0.7, so the fade waits for the longer one: a
            // jumping piece is gone after 1.8 seconds, a sliding one after 1.7.
            flight = engine::Spawn::create(
                {engine::JumpTo::create(0.7f, engine::Point(x, lane), height, 1),
                 engine::RotateTo::create(0.8f, degrees)});
        } else {
            const auto drop = static_cast<float>(random.below(10));
            flight = engine::MoveTo::create(0.7f, engine::Point(x, lane - drop));
        }
        piece->runAction(engine::Sequence::create(
            {flight, engine::FadeOut::create(1.0f), engine::RemoveSelf::create()}));
    }
}

// combat::Boss_Dead fills in the plan; when it returns false there is neither sound nor picture.
void GameDeaths::Boss_Dead(int kind, engine::Point point, int depth, float bodyWidth) {
    combat::BossDeath death;
    if (!combat::Boss_Dead(kind, point, bodyWidth, depth, death)) {
        return;
    }
    engine::AudioEngine::getInstance().playEffect("boss_dead.mp3");
    if (death.splash) {
        effects_.ScreenBlood_Bomb(death.splashPoint);
    }
    std::vector<std::string> frames;
    // Frame names count from 1, so the last number is included.
    for (int frame = 1; frame <= death.frames; ++frame) {
        frames.push_back(combat::BossDeathFrameName(death.sheet, frame));
    }
    engine::Sprite* sprite = GameAnimation::firstFrame(frames);
    sprite->setAnchorPoint(engine::Point(0.5f, 0.0f));
    sprite->setPosition(death.position);
    effects_.field().addChild(sprite, death.depth);
    engine::Animate* animation = GameAnimation::ofFrames(frames, combat::BossDeath::kFrameSeconds);
    if (!death.bodyBursts) {
        sprite->runAction(engine::Sequence::create(
            {animation, engine::FadeOut::create(death.fadeSeconds), engine::RemoveSelf::create()}));
        return;
    }
    // Stored before the sequence starts, because the two callbacks take no arguments and run after
    // the animation and its fade. They use the depth passed in, not the plan's own depth for the
    // animation.
    bossBodyPoint_ = death.position;
    bossBodyDepth_ = depth;
    sprite->runAction(engine::Sequence::create(
        {animation, engine::FadeOut::create(death.fadeSeconds),
         engine::Spawn::create({engine::CallFunc::create([this] { Boss_1_Body_Move(); }),
                                engine::CallFunc::create([this] { Boss_1_Body_Bomb(); })}),
         engine::RemoveSelf::create()}));
}

// Shows the body that is left after the boss's animation and lets it topple where the boss stood.
void GameDeaths::Boss_1_Body_Move() {
    engine::Sprite* body = GameSprites::fromFrame("boss_dead_1_0014.png");
    body->setAnchorPoint(engine::Point(0.5f, 0.0f));
    body->setPosition(bossBodyPoint_);
    effects_.field().addChild(body, bossBodyDepth_);
    // The body stays on the field, faded out, until the scene ends.
    body->runAction(
        engine::Sequence::create({topple(draw(effects_.random())), engine::FadeOut::create(0.5f)}));
}

// Throws 18 pieces from the place of the body, one layer above it, with the start, target and kind
// of flight of each taken from Boss_1_Body_Bomb_Piece.
void GameDeaths::Boss_1_Body_Bomb() {
    effects_.ScreenBlood_Bomb(bossBodyPoint_);
    RandomSource& random = effects_.random();
    for (int i = 0; i < 18; ++i) {
        std::array<int, 4> draws{};
        // Four numbers are drawn for each piece whether it jumps or not, so the burst uses 72 in
        // total and a piece's kind does not shift the numbers of the next.
        for (int& value : draws) {
            value = draw(random);
        }
        const combat::BurstPiece piece = combat::Boss_1_Body_Bomb_Piece(i, bossBodyPoint_, draws);
        engine::Sprite* sprite = GameSprites::fromFrame(piece.frame);
        sprite->setPosition(piece.start);
        effects_.field().addChild(sprite, bossBodyDepth_ + 1);
        // The cast gives the two branches a common type; Spawn and MoveTo pointers do not convert
        // to each other.
        engine::FiniteTimeAction* flight =
            piece.jumps ? static_cast<engine::FiniteTimeAction*>(engine::Spawn::create(
                              {engine::JumpTo::create(0.7f, piece.target, piece.jumpHeight, 1),
                               engine::RotateTo::create(0.8f, piece.rotation)}))
                        : engine::MoveTo::create(0.7f, piece.target);
        sprite->runAction(engine::Sequence::create(
            {flight, engine::FadeOut::create(1.0f), engine::RemoveSelf::create()}));
    }
}
