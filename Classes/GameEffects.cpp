/*
 * Builds short-lived sprites for the fight, adds them to the field node and lets their own action
 * sequences remove them, so no sprite pointer is kept here. DrawBulletBomb turns an impact code
 * into sounds and animations and passes the bloody ones on to Blood_Bomb. Frame animations go
 * through playFrames and plain image flashes through flash; both hand back the new sprite so that
 * the caller can still adjust it before it is drawn. The shared state is the field and the random
 * source, which varies pictures and angles.
 */
#include "Classes/GameEffects.h"

#include "Classes/EffectFrames.h"
#include "Classes/GameAnimation.h"
#include "Classes/GameSprites.h"
#include "Classes/RandomSource.h"
#include "engine/core/Animate.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/DelayTime.h"
#include "engine/core/FadeActions.h"
#include "engine/core/MoveActions.h"
#include "engine/core/RemoveSelf.h"
#include "engine/core/Sequence.h"
#include "engine/core/Spawn.h"
#include "engine/core/Sprite.h"

namespace {

void playSound(const char* file) {
    engine::AudioEngine::getInstance().playEffect(file);
}

// A flash of an image file at the muzzle: in and out in 0.2 s.
engine::Sprite* flash(engine::Node& field, const char* file, engine::Point at) {
    engine::Sprite* sprite = GameSprites::fromFile(file);
    sprite->setPosition(at);
    sprite->setOpacity(0);
    field.addChild(sprite, GameEffects::kMuzzleDepth);
    // The removal comes last in the sequence, so the sprite leaves the field only once it is
    // invisible again. The returned pointer is good for set-up right after the call and must not
    // be kept beyond the flash.
    sprite->runAction(
        engine::Sequence::create({engine::FadeIn::create(0.1f), engine::FadeOut::create(0.1f),
                                  engine::RemoveSelf::create()}));
    return sprite;
}

}  // namespace

// The sprite starts on the first frame, so there is a picture even before the animation's first
// step. It stays for about the number of frames times delay and is then removed, so callers may
// use the result only at once.
engine::Sprite* GameEffects::playFrames(const std::vector<std::string>& frames, float delay,
                                        engine::Point at, int depth) {
    engine::Sprite* sprite = GameAnimation::firstFrame(frames);
    sprite->setPosition(at);
    field_.addChild(sprite, depth);
    sprite->runAction(engine::Sequence::create(
        {GameAnimation::ofFrames(frames, delay), engine::RemoveSelf::create()}));
    return sprite;
}

// The codes differ in what they trigger: 11 and 21 give a sound and blood, 13 gives a sound and no
// picture, and 32 and 42 give blood with no sound of their own.
void GameEffects::DrawBulletBomb(int code, engine::Point at, unsigned rocketSoundId) {
    switch (code) {
        case 11:
        case 21:
            playSound("hit.wav");
            Blood_Bomb(12, at);
            break;
        case 13:
            playSound("miss.wav");
            break;
        case 22: {
            engine::Sprite* dust = playFrames(EffectFrames::dustPuff(), 0.05f, at, kEffectDepth);
            // The anchor is the part of the picture that sits on the impact point: at 0.3, three
            // tenths of the dust lies left of the point and seven tenths right of it.
            dust->setAnchorPoint(engine::Point(0.3f, 0.5f));
            break;
        }
        case 23: {
            playSound("miss.wav");
            engine::Sprite* spark =
                playFrames(EffectFrames::immunitySpark(), 0.05f, at, kEffectDepth);
            spark->setAnchorPoint(engine::Point(0.14f, 0.46f));
            // Opacity runs from 0 to 255, so 180 leaves the spark about 70 percent opaque.
            spark->setOpacity(180);
            break;
        }
        case 31:
            playSound("grenadeexplode.mp3");
            playFrames(EffectFrames::grenadeBlast(), 0.08f, at, kEffectDepth);
            break;
        case 32:
            Blood_Bomb(3, at);
            break;
        case 41:
            // 0 means that no launch sound was passed, which is also the default argument; there
            // is then nothing to stop before the explosion is heard.
            if (rocketSoundId != 0) {
                engine::AudioEngine::getInstance().stopEffect(rocketSoundId);
            }
            playSound("rocketexplode.wav");
            playFrames(EffectFrames::rocketBlast(), 0.05f, at, kEffectDepth)->setScale(1.5f);
            break;
        case 42:
            Blood_Bomb(4, at);
            break;
        default:
            break;
    }
}

void GameEffects::Blood_Bomb(int kind, engine::Point at) {
    switch (kind) {
        case 12: {
            // The same pick selects the animation and its anchor, because the wound sits at a
            // different place in each of the three pictures. A further picture needs a further
            // anchor and a higher bound here, or the index and the table no longer match.
            const int pick = random_.below(3);
            static const engine::Point kAnchors[] = {
                {0.158f, 0.458f}, {0.175f, 0.416f}, {0.035f, 0.25f}};
            playFrames(EffectFrames::bulletBlood(pick), 0.05f, at, kEffectDepth)
                ->setAnchorPoint(kAnchors[static_cast<std::size_t>(pick)]);
            break;
        }
        case 3:
        case 4: {
            // Kinds 3 and 4 share one animation, turned at random so that repeated bursts look
            // different; kind 4 is only drawn a fifth larger.
            engine::Sprite* burst = playFrames(EffectFrames::bloodBurst(), 0.05f, at, kEffectDepth);
            burst->setRotation(static_cast<float>(random_.below(180)));
            if (kind == 4) {
                burst->setScale(1.2f);
            }
            break;
        }
        case 5: {
            playSound("rocketexplode.mp3");
            engine::Sprite* boom = playFrames(EffectFrames::bodyBlast(), 0.1f, at, kEffectDepth);
            boom->setRotation(static_cast<float>(random_.below(180)));
            boom->setScale(2.0f);
            break;
        }
        case 6: {
            engine::Sprite* burst = playFrames(EffectFrames::bossBurst(), 0.1f, at, kEffectDepth);
            burst->setRotation(static_cast<float>(random_.below(180)));
            burst->setScale(2.0f);
            break;
        }
        default:
            break;
    }
}

void GameEffects::ScreenBlood_Bomb(engine::Point at) {
    const int pick = random_.below(5) + 1;
    engine::Sprite* splash = GameSprites::fromFrame(EffectFrames::screenSplash(pick));
    splash->setPosition(at);
    // Starting at opacity 0 keeps the splash from showing at full strength for a frame before the
    // fade-in begins. With 0.1 s in and 2 s out it is gone after 2.1 s.
    splash->setOpacity(0);
    splash->setScale(1.8f);
    splash->setRotation(static_cast<float>(random_.below(360)));
    field_.addChild(splash, kScreenBloodDepth);
    splash->runAction(
        engine::Sequence::create({engine::FadeIn::create(0.1f), engine::FadeOut::create(2.0f),
                                  engine::RemoveSelf::create()}));
}

void GameEffects::ScreenBlood_Head_Bomb(engine::Point at) {
    const int pick = random_.below(3) + 1;
    engine::Sprite* splash = GameSprites::fromFrame(EffectFrames::headSplash(pick));
    // The anchor is near the bottom edge of the picture, so most of the splash rises above the
    // given point.
    splash->setAnchorPoint(engine::Point(0.43f, 0.1f));
    splash->setPosition(at);
    splash->setOpacity(0);
    field_.addChild(splash, kScreenBloodDepth);
    splash->runAction(
        engine::Sequence::create({engine::FadeIn::create(0.1f), engine::FadeOut::create(2.0f),
                                  engine::RemoveSelf::create()}));
}

// The spray is placed one depth above the given one so that it is drawn over whatever stands
// there. The head splash at the same point ignores that depth and uses kScreenBloodDepth.
void GameEffects::Neck_Spray_blood(engine::Point at, int depth) {
    playFrames(EffectFrames::neckSpray(), 0.1f, at, depth + 1)
        ->setAnchorPoint(engine::Point(0.4f, 0.08f));
    ScreenBlood_Head_Bomb(at);
}

void GameEffects::DrawBomb_weapon_2(engine::Point muzzle) {
    flash(field_, "gunlight01.png", muzzle);
}

void GameEffects::DrawBomb_weapon_3(engine::Point muzzle, float grenadeAngle) {
    engine::Sprite* light = flash(field_, "ld_guang.png", muzzle);
    // Rotation turns a sprite about its anchor, so with the anchor on the muzzle the light swings
    // around the barrel's end instead of drifting off it as the angle changes.
    light->setAnchorPoint(engine::Point(0.6f, 0.7f));
    light->setRotation(grenadeAngle);
}

void GameEffects::DrawBomb_weapon_4(engine::Point muzzle, float handAngle) {
    engine::Sprite* fire = playFrames(EffectFrames::rocketMuzzle(), 0.05f, muzzle, kMuzzleDepth);
    fire->setAnchorPoint(engine::Point(0.49f, 0.48f));
    fire->setRotation(handAngle);
}

void GameEffects::Draw_Gold_Cartoon(engine::Point at, int depth) {
    const std::vector<std::string> files = GameAnimation::numbered("jb%02d.png", 1, 8);
    engine::Sprite* coin = GameSprites::fromFile(files.front());
    coin->setPosition(at);
    coin->setScale(0.7f);
    field_.addChild(coin, depth);
    coin->runAction(GameAnimation::ofFiles(files, 0.05f, 2));
    // The three actions run side by side on the coin. The rise takes 1 s, and the wait and fade
    // take 0.8 + 0.2 = 1 s, so the coin is removed just as it reaches 80 units above its start;
    // changing one time means changing the other.
    coin->runAction(engine::MoveTo::create(1.0f, engine::Point(at.x, at.y + 80.0f)));
    coin->runAction(
        engine::Sequence::create({engine::DelayTime::create(0.8f), engine::FadeTo::create(0.2f, 50),
                                  engine::RemoveSelf::create()}));
}
