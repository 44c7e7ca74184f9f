/*
 * Reads a particle effect from a dictionary, then emits, moves and draws its particles.
 * initWithDictionary bounds the settings, and update spends the time that has passed on new
 * particles, moves the living ones and drops the dead. addParticle picks a particle's random
 * values once and turns start and end values into rates per second, so update merely adds them up.
 * draw turns the particles into quads without changing them. Stopping ends emission alone;
 * particles already alive run out their time.
 */
#include "engine/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/core/FileUtils.h"
#include "engine/core/RemoveSelf.h"
#include "engine/ui/EmbeddedImageData.h"
#include "engine/ui/TextureSource.h"

namespace engine {
namespace {

// The blend factor that makes a particle add light rather than cover what is behind it.
constexpr int kBlendOne = 1;

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// No value of a particle file means anything beyond this (points, seconds, degrees, particles
// a second); bounding every one keeps each particle's arithmetic finite for its whole life.
constexpr double kLargestValue = 1e6;
// A particle that would live less than this is never drawn (a frame is 1/60 s), and dividing
// by its life would blow its rates of change up.
constexpr float kShortestLife = 1e-3f;

// A number from the file; anything missing or unreadable is the fallback, and a value that is
// not finite or out of range is refused (fallback) or clamped, with the reason logged.
float number(const Dictionary* d, const std::string& key, float fallback = 0.0f) {
    const double value = d->doubleForKey(key, fallback);
    // Must come before the range test: comparisons with NaN are false, so it would slip through
    // there.
    if (std::isnan(value)) {
        logError("ParticleSystem: " + key + " is not a number; " + std::to_string(fallback) +
                 " is used");
        return fallback;
    }
    // Infinity ends up here as well and is clamped like any large number: 5000000 becomes 1000000.
    if (std::fabs(value) > kLargestValue) {
        const double clamped = std::clamp(value, -kLargestValue, kLargestValue);
        logError("ParticleSystem: " + key + " " + std::to_string(value) +
                 " is out of range; clamped to " + std::to_string(clamped));
        return static_cast<float>(clamped);
    }
    return static_cast<float>(value);
}

Color4F clampColor(const Color4F& c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a, 0.0f, 1.0f)};
}

std::uint8_t toByte(float channel) {
    // Clamped before the cast, as a value beyond 255 would not fit the byte. 0.5 gives 127.5,
    // which rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

ParticleSystem* ParticleSystem::createWithDictionary(const Dictionary* dictionary) {
    auto* system = new ParticleSystem();
    if (!system->initWithDictionary(dictionary)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleSystem::initWithDictionary(const Dictionary* d) {
    if (!d) {
        return false;
    }
    const float maxParticles = number(d, "maxParticles");
    // A missing key reads as 0 and fails here, so a dictionary must give a particle count.
    if (!(maxParticles >= 1.0f) || maxParticles > static_cast<float>(kMaxParticlesLimit)) {
        logError("ParticleSystem: maxParticles must be between 1 and " +
                 std::to_string(kMaxParticlesLimit));
        return false;
    }
    totalParticles_ = static_cast<unsigned>(maxParticles);
    // update never lets the pool grow past this number, so adding particles needs no new memory.
    particles_.reserve(totalParticles_);

    duration_ = number(d, "duration", kDurationInfinity);
    // Any negative duration means that emission goes on until it is stopped.
    if (duration_ < 0.0f) {
        duration_ = kDurationInfinity;
    }
    const auto color = [d](const std::string& prefix) {
        // The prefix and the channel make up the key, as in startColorRed. A missing channel is 0,
        // so a colour without an alpha is invisible.
        return Color4F(number(d, prefix + "Red"), number(d, prefix + "Green"),
                       number(d, prefix + "Blue"), number(d, prefix + "Alpha"));
    };
    startColor_ = {color("startColor"), color("startColorVariance")};
    endColor_ = {color("finishColor"), color("finishColorVariance")};
    startSize_ = {number(d, "startParticleSize"), number(d, "startParticleSizeVariance")};
    // Without a finish size the marker is stored, and addParticle then keeps the particle at its
    // start size.
    endSize_ = {number(d, "finishParticleSize", kStartSizeEqualToEndSize),
                number(d, "finishParticleSizeVariance")};
    sourcePosition_ = {number(d, "sourcePositionx"), number(d, "sourcePositiony")};
    sourceVariance_ = {number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey")};
    startSpin_ = {number(d, "rotationStart"), number(d, "rotationStartVariance")};
    endSpin_ = {number(d, "rotationEnd"), number(d, "rotationEndVariance")};
    angle_ = {number(d, "angle"), number(d, "angleVariance")};
    life_ = {number(d, "particleLifespan"), number(d, "particleLifespanVariance")};

    // Settings of both modes are read whatever the type; addParticle uses those of the chosen one.
    mode_ = d->intForKey("emitterType") == 1 ? EmitterMode::Radial : EmitterMode::Gravity;
    gravity_ = {number(d, "gravityx"), number(d, "gravityy")};
    speed_ = {number(d, "speed"), number(d, "speedVariance")};
    radialAccel_ = {number(d, "radialAcceleration"), number(d, "radialAccelVariance")};
    tangentialAccel_ = {number(d, "tangentialAcceleration"), number(d, "tangentialAccelVariance")};
    // In radial mode particles travel from the maximum radius to the minimum, so the maximum is
    // the start.
    startRadius_ = {number(d, "maxRadius"), number(d, "maxRadiusVariance")};
    endRadius_ = {number(d, "minRadius"), number(d, "minRadiusVariance")};
    rotatePerSecond_ = {number(d, "rotatePerSecond"), number(d, "rotatePerSecondVariance")};

    // Files rarely give a rate: the usual one keeps the pool full over one lifetime.
    const float rate = number(d, "emissionRate", -1.0f);
    // With no rate in the file, 100 particles living 2 seconds give 50 a second. A lifetime of
    // zero gives a rate of 0 instead of a division by zero.
    setEmissionRate(rate >= 0.0f ? rate
                                 : (life_.value > 0.0f ? std::min(maxParticles / life_.value,
                                                                  static_cast<float>(kLargestValue))
                                                       : 0.0f));
    // The sum is the longest life the variance allows. If even that is too short, addParticle
    // would turn down each attempt, so emission is switched off here.
    if (life_.value + std::fabs(life_.variance) < kShortestLife && emissionRate_ > 0.0f) {
        logError("ParticleSystem: particleLifespan " + std::to_string(life_.value) + " +/- " +
                 std::to_string(life_.variance) + " lets no particle live; nothing is emitted");
        setEmissionRate(0.0f);
    }

    blend_ =
        d->intForKey("blendFuncDestination") == kBlendOne ? BlendMode::Additive : BlendMode::Normal;
    // The result is not checked: a system without a texture is still usable.
    loadTexture(d);
    setAnchorPoint({0.5f, 0.5f});
    scheduleUpdate();
    return true;
}

bool ParticleSystem::loadTexture(const Dictionary* d) {
    const std::string fileName =
        FileUtils::nameFromDataFile(d->stringForKey("textureFileName"), "ParticleSystem");
    // The named file comes first; the image embedded in the dictionary is a fallback for when it
    // gives no texture.
    if (!fileName.empty() && TextureSource::current()) {
        texture_ = TextureSource::current()->textureForFile(fileName);
        if (texture_) {
            return true;
        }
    }
    const std::string embedded = d->stringForKey("textureImageData");
    if (!embedded.empty()) {
        std::vector<std::uint8_t> image;
        if (!EmbeddedImageData::decode(embedded, image)) {
            logError("ParticleSystem: the embedded texture of \"" + fileName + "\" is damaged");
            return false;
        }
        texture_ = TextureSource::decode(image, fileName);
        return texture_ != nullptr;
    }
    logError("ParticleSystem: no texture \"" + fileName + "\"; particles are drawn plain");
    return false;
}

float ParticleSystem::spread() {
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(random_);
}

Color4F ParticleSystem::pick(const RangedColor& ranged) {
    const Color4F& v = ranged.value;
    const Color4F& s = ranged.variance;
    // Each channel gets its own random number, so the hue can vary too. A value of 0.5 with
    // variance 0.2 falls between 0.3 and 0.7, and the clamp catches sums outside 0 to 1.
    return clampColor(
        {v.r + s.r * spread(), v.g + s.g * spread(), v.b + s.b * spread(), v.a + s.a * spread()});
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0.0f;
    emitCounter_ = 0.0f;
    // Living particles vanish at once here, unlike in stopSystem.
    particles_.clear();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0.0f;
}

void ParticleSystem::addParticle() {
    Particle p;
    p.timeToLive = pick(life_);
    // Turned down before the divisions by life below. The caller still counts the attempt.
    if (p.timeToLive < kShortestLife) {
        return;
    }
    p.position = {sourcePosition_.x + sourceVariance_.x * spread(),
                  sourcePosition_.y + sourceVariance_.y * spread()};
    if (positionType_ == PositionType::Free) {
        // The emitter's world position at birth. draw adds it back, so a free particle stays
        // behind when the emitter moves on.
        p.origin = nodeToWorldTransform().apply(Point());
    }
    const float life = p.timeToLive;
    p.color = pick(startColor_);
    const Color4F end = pick(endColor_);
    // Change per second: an alpha going from 1 to 0 over 2 seconds gets -0.5.
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life,
                    (end.b - p.color.b) / life, (end.a - p.color.a) / life};
    p.size = std::max(pick(startSize_), 0.0f);
    const float endSize =
        endSize_.value == kStartSizeEqualToEndSize ? p.size : std::max(pick(endSize_), 0.0f);
    p.deltaSize = (endSize - p.size) / life;
    p.rotation = pick(startSpin_);
    p.deltaRotation = (pick(endSpin_) - p.rotation) / life;

    const float angle = radians(pick(angle_));
    if (mode_ == EmitterMode::Gravity) {
        const float speed = pick(speed_);
        // Despite its name this is a velocity, direction times speed, in points per second.
        p.direction = Point(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = pick(radialAccel_);
        p.tangentialAccel = pick(tangentialAccel_);
    } else {
        p.radius = pick(startRadius_);
        p.deltaRadius = (pick(endRadius_) - p.radius) / life;
        p.angle = angle;
        // Holds radians per second whatever the name says, because update adds it to an angle in
        // radians.
        p.degreesPerSecond = radians(pick(rotatePerSecond_));
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0.0f) {
        // At 10 particles a second the interval is 0.1. A frame of 0.25 s on an empty counter
        // emits two particles and leaves 0.05 for the next frame.
        const float interval = 1.0f / emissionRate_;
        emitCounter_ += dt;
        // Attempts, not particles, are counted: a particle whose picked life is too short is
        // not added, and a frame must still end after at most one pool's worth of tries.
        for (std::size_t tries = totalParticles_ - particles_.size();
             tries > 0 && emitCounter_ > interval; --tries) {
            addParticle();
            emitCounter_ -= interval;
        }
        // A full pool does not bank emissions for later.
        emitCounter_ = std::min(emitCounter_, interval);
        elapsed_ += dt;
        if (duration_ != kDurationInfinity && elapsed_ >= duration_) {
            stopSystem();
        }
    }
    // Runs for a stopped system too, so that its last particles can finish.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) {
            // The last particle fills the gap, which is quick but does not keep the order. i stays
            // where it is, so the particle moved in gets its own update this frame.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (mode_ == EmitterMode::Gravity) {
            // Radial acceleration pushes away from the source, tangential turns round it.
            const Point offset = p.position - sourcePosition_;
            const float distance = offset.length();
            // A particle exactly at the source has no outward direction; the zero vector leaves
            // gravity alone to act on it.
            const Point radial = distance > 0.0f ? offset / distance : Point();
            const Point tangential(-radial.y, radial.x);
            const Point accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity_;
            // Velocity changes before position: at rest under gravity -100, a step of 0.1 s gives
            // a velocity of -10 and a move of -1.
            p.direction += accel * dt;
            p.position += p.direction * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // Computed afresh from angle and radius, so it follows the source. The minus signs put
            // angle 0 to the left of it.
            p.position = sourcePosition_ +
                         Point(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                   p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
        p.size = std::max(p.size + p.deltaSize * dt, 0.0f);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    // The action takes effect later, so removing_ keeps the following updates from starting
    // another one.
    if (autoRemoveOnFinish_ && !active_ && particles_.empty() && getParent() && !removing_) {
        removing_ = true;
        // Leaving the tree from inside our own update would pull the schedule away under it.
        runAction(RemoveSelf::create());
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform) {
    if (particles_.empty()) {
        return;
    }
    // Four vertices a particle; the buffer is kept between frames.
    quads_.resize(4 * particles_.size());
    const float opacity = static_cast<float>(getDisplayedOpacity()) / 255.0f;
    const Color3B& tint = getDisplayedColor();
    // Scale and turn as the system is now; free particles keep the place they left from.
    const auto turnAndScale = [&transform](const Point& v) {
        // Leaves out the translation, since a free particle's origin is already a world position.
        return Point(transform.a * v.x + transform.c * v.y, transform.b * v.x + transform.d * v.y);
    };
    // Quads are squares, so uneven scaling is replaced by the even one with the same area: 2
    // across and 8 up give 4.
    const float scale = std::sqrt(std::fabs(transform.a * transform.d - transform.b * transform.c));
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        const Point centre = positionType_ == PositionType::Free
                                 ? p.origin + turnAndScale(p.position)
                                 : transform.apply(p.position);
        const float half = p.size * scale / 2.0f;
        // Clockwise spin in a y-up frame.
        const float r = -radians(p.rotation);
        // Half the size is multiplied in here, so corners of plus or minus 1 come out at the right
        // distance.
        const float c = std::cos(r) * half;
        const float s = std::sin(r) * half;
        const Color4B color(toByte(p.color.r * tint.r / 255.0f),
                            toByte(p.color.g * tint.g / 255.0f),
                            toByte(p.color.b * tint.b / 255.0f), toByte(p.color.a * opacity));
        // Bottom left, bottom right, top left, top right. The texture coordinates below follow the
        // same order, with v running downwards, so the two tables must change together.
        const Point corners[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        const float uvs[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        for (int k = 0; k < 4; ++k) {
            const Point& q = corners[k];
            Vertex& v = quads_[4 * i + static_cast<std::size_t>(k)];
            v.x = centre.x + q.x * c - q.y * s;
            v.y = centre.y + q.x * s + q.y * c;
            v.color = color;
            v.u = uvs[k][0];
            v.v = uvs[k][1];
        }
    }
    // The count passed is in quads, not vertices.
    renderer.drawQuads(texture_.get(), quads_.data(), particles_.size(), blend_);
}

}  // namespace engine
