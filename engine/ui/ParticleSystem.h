#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Dictionary.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Node.h"
#include "engine/core/Renderer.h"
#include "engine/core/Texture2D.h"

namespace engine {

// Textured quads emitted from the node's position, set up from the common particle
// property-list keys: gravity emitters (particles fly off at an angle and speed, pulled by
// gravity and by radial and tangential accelerations) and radial emitters (particles circle
// the source while their radius shrinks). Every value may vary per particle by its variance;
// colours and sizes go from their start to their finish value over the particle's life.
//
// Particles run on the node's schedule, so pausing the director freezes them. Free particles
// stay where they were emitted in the world when the emitter moves (a trail); grouped ones move
// with it. Randomness comes from the system's own generator, which tests may seed.
class ParticleSystem : public Node {
public:
    enum class EmitterMode { Gravity, Radial };
    enum class PositionType { Free, Grouped };
    static constexpr float kDurationInfinity = -1.0f;
    // A finish size of this value keeps the start size.
    static constexpr float kStartSizeEqualToEndSize = -1.0f;
    // More particles than this in one system is not something a file may ask for.
    static constexpr unsigned kMaxParticlesLimit = 10000;

    // The texture comes from "textureFileName" through the texture source (under the rule of
    // FileUtils::nameFromDataFile), or else from the embedded "textureImageData". Null when the
    // dictionary asks for no particles or for too many; a texture that cannot be found leaves
    // untextured quads (and a logged reason). Values no effect needs (beyond a million, not a
    // number, lives too short to see) are clamped or refused with a logged reason, so that no
    // file can make a frame cost more than one pool's worth of particles.
    static ParticleSystem* createWithDictionary(const Dictionary* dictionary);
    bool initWithDictionary(const Dictionary* dictionary);

    void setRandomSeed(std::uint32_t seed) { random_.seed(seed); }

    // Starts emitting from scratch, dropping the live particles.
    void resetSystem();
    // Stops emitting; live particles run out their lives.
    void stopSystem();
    bool isActive() const { return active_; }
    std::size_t getParticleCount() const { return particles_.size(); }
    unsigned getTotalParticles() const { return totalParticles_; }
    // Takes the system out of its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    EmitterMode getEmitterMode() const { return mode_; }
    float getDuration() const { return duration_; }
    float getEmissionRate() const { return emissionRate_; }
    void setEmissionRate(float rate) { emissionRate_ = rate > 0.0f ? rate : 0.0f; }
    BlendMode getBlendMode() const { return blend_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture) { texture_ = texture; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

    // One live particle, in the system's space (grouped) or the world's (free).
    struct Particle {
        Point position;
        // Where the emitter's origin was in the world when it left (free particles only).
        Point origin;
        Color4F color;
        Color4F deltaColor;
        float size = 0.0f;
        float deltaSize = 0.0f;
        float rotation = 0.0f;
        float deltaRotation = 0.0f;
        float timeToLive = 0.0f;
        // Gravity mode.
        Point direction;
        float radialAccel = 0.0f;
        float tangentialAccel = 0.0f;
        // Radial mode.
        float angle = 0.0f;
        float degreesPerSecond = 0.0f;
        float radius = 0.0f;
        float deltaRadius = 0.0f;
    };
    const std::vector<Particle>& getParticles() const { return particles_; }

private:
    struct Ranged {
        float value = 0.0f;
        float variance = 0.0f;
    };
    struct RangedColor {
        Color4F value;
        Color4F variance;
    };

    // Uniform in −1 … 1.
    float spread();
    float pick(const Ranged& ranged) { return ranged.value + ranged.variance * spread(); }
    Color4F pick(const RangedColor& ranged);
    void addParticle();
    bool loadTexture(const Dictionary* dictionary);

    std::mt19937 random_{std::random_device{}()};
    std::vector<Particle> particles_;
    unsigned totalParticles_ = 0;
    float duration_ = kDurationInfinity;
    float elapsed_ = 0.0f;
    float emissionRate_ = 0.0f;
    float emitCounter_ = 0.0f;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    bool removing_ = false;
    EmitterMode mode_ = EmitterMode::Gravity;
    PositionType positionType_ = PositionType::Free;
    BlendMode blend_ = BlendMode::Normal;
    RefPtr<Texture2D> texture_;

    Point sourcePosition_;
    Point sourceVariance_;
    Ranged life_, angle_, startSize_, endSize_, startSpin_, endSpin_;
    RangedColor startColor_, endColor_;
    // Gravity mode.
    Point gravity_;
    Ranged speed_, radialAccel_, tangentialAccel_;
    // Radial mode.
    Ranged startRadius_, endRadius_, rotatePerSecond_;

    std::vector<Vertex> quads_;
};

}  // namespace engine
