/*
 * Builds the demo's two effects: a fire described by a property list embedded as text, and a
 * ribbon set up in code. Both use the picture dian1.png and additive blending. The functions hand
 * back a node that has no position or parent yet, or null; DemoLayer places it, adds it, and moves
 * the ribbon each frame.
 */
#include "app/DemoEffects.h"

#include "engine/core/PlistReader.h"

namespace gravelurk {
namespace {

// Flames rising from a point: sparks live about a second, fly upwards in a narrow fan, turn
// from yellow to a transparent red and shrink; blended additively (destination factor one).
constexpr char kFire[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>emitterType</key><real>0</real>
    <key>maxParticles</key><real>80</real>
    <key>duration</key><real>-1</real>
    <key>particleLifespan</key><real>0.9</real>
    <key>particleLifespanVariance</key><real>0.3</real>
    <key>angle</key><real>90</real>
    <key>angleVariance</key><real>12</real>
    <key>speed</key><real>45</real>
    <key>speedVariance</key><real>12</real>
    <key>gravityx</key><real>0</real>
    <key>gravityy</key><real>20</real>
    <key>sourcePositionVariancex</key><real>8</real>
    <key>sourcePositionVariancey</key><real>2</real>
    <key>startParticleSize</key><real>14</real>
    <key>startParticleSizeVariance</key><real>4</real>
    <key>finishParticleSize</key><real>4</real>
    <key>startColorRed</key><real>1</real>
    <key>startColorGreen</key><real>0.8</real>
    <key>startColorBlue</key><real>0.3</real>
    <key>startColorAlpha</key><real>1</real>
    <key>finishColorRed</key><real>0.9</real>
    <key>finishColorGreen</key><real>0.2</real>
    <key>finishColorBlue</key><real>0.05</real>
    <key>finishColorAlpha</key><real>0</real>
    <key>blendFuncSource</key><integer>770</integer>
    <key>blendFuncDestination</key><integer>1</integer>
    <key>textureFileName</key><string>dian1.png</string>
</dict>
</plist>
)";

}  // namespace

// The flame is tuned by editing kFire, not this code. Its lifespan of 0.9 with a variance of 0.3,
// for instance, lets sparks live 0.6 to 1.2 seconds. A list that cannot be read gives null before
// any particle system is made.
engine::ParticleSystem* createDemoFire() {
    engine::Dictionary* fire = engine::PlistReader::dictionaryWithData(kFire);
    return fire ? engine::ParticleSystem::createWithDictionary(fire) : nullptr;
}

engine::MotionStreak* createDemoStreak() {
    engine::MotionStreak* streak =
        engine::MotionStreak::create(1.2f, 2.0f, 10.0f, {255, 255, 255}, "dian1.png");
    // A failed create passes through as null, so the caller has to check before placing the
    // streak.
    if (streak) {
        streak->setBlendMode(engine::BlendMode::Additive);
    }
    return streak;
}

}  // namespace gravelurk
