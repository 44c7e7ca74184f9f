/*
 * Tests how particle definitions are loaded and how the resulting systems behave over time.
 * Embedded images are decoded from base64 and inflated where needed; definitions are dictionaries
 * that the tests alter before building a system from them. Since the base definition has no
 * variance and a frame lasts a sixtieth of a second, particle counts, positions and colours can be
 * worked out by hand. Later tests feed in values that are missing, out of range or not numbers,
 * and check that a system is either refused or runs with its pool limit kept. The seed must be set
 * before frames run if two systems are to match.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/ui/EmbeddedImageData.h"
#include "engine/ui/ParticleSystem.h"
#include "tests/ui_nodes/UiFixture.h"

namespace engine {
namespace {

// "8x4", gzip-compressed and in base64, as particle editors embed their images.
constexpr const char* kGzipped8x4 = "H4sIAK4pK2sC/7OoMAEAcWprEwMAAAA=";
// "16x16", zlib-compressed.
constexpr const char* kZlibbed16x16 = "eJwzNKswNAMAA9IBRw==";

// Turns the bytes into a string, so that a failed comparison prints readable text.
std::string bytes(const std::vector<std::uint8_t>& data) {
    return {data.begin(), data.end()};
}

TEST(EmbeddedImageDataTest, DecodesBase64AndInflatesWhatIsCompressed) {
    // The decoded text is compared only when decoding should succeed. Uncompressed data such as
    // "Hello" comes out as it is, while the cut gzip text is valid base64 and fails only at the
    // inflating step.
    struct Case {
        const char* text;
        bool ok;
        const char* decoded;
    } cases[] = {
        {kGzipped8x4, true, "8x4"},
        {kZlibbed16x16, true, "16x16"},
        {"SGVs\nbG8=", true, "Hello"},  // line breaks as property lists wrap data
        {"SGVsbA==", true, "Hell"},
        {"SGVsbG8", true, "Hello"},       // missing padding is tolerated
        {"SGV$bG8=", false, ""},          // stray character
        {"SGVsbG8=A", false, ""},         // data after padding
        {"S", false, ""},                 // a lone sextet is no byte
        {"H4sIAK4pK2sC/7Oo", false, ""},  // gzip cut short
        {"", false, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> out;
        EXPECT_EQ(EmbeddedImageData::decode(c.text, out), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(bytes(out), c.decoded) << c.text;
        }
    }
}

class ParticleSystemTest : public UiFixture {
protected:
    ParticleSystemTest() { textures.add("fire.png", 16, 16); }

    // A gravity emitter of 50 particles living exactly one second, straight up at 100 points a
    // second, without randomness.
    Dictionary* definition() {
        // At half its life a particle from this definition has alpha 0.5 and size 6. Tests
        // override single entries before they create the system.
        Dictionary* d = Dictionary::create();
        set(d, "maxParticles", 50);
        set(d, "duration", -1);
        set(d, "particleLifespan", 1);
        set(d, "angle", 90);
        set(d, "speed", 100);
        set(d, "startParticleSize", 10);
        set(d, "finishParticleSize", 2);
        set(d, "startColorRed", 1);
        set(d, "startColorAlpha", 1);
        set(d, "finishColorRed", 1);
        set(d, "finishColorAlpha", 0);
        set(d, "blendFuncSource", 770);
        set(d, "blendFuncDestination", 1);
        d->setObject(String::create("fire.png"), "textureFileName");
        return d;
    }
    // Wraps each number as a Double. Setting a key again replaces its value, which is how tests
    // change the base definition.
    static void set(Dictionary* d, const std::string& key, double value) {
        d->setObject(Double::create(value), key);
    }
    // The seed is set before the system joins the scene, so no particle is emitted from any other
    // random sequence. The system is used at once, so the definition must be one that loads.
    ParticleSystem* start(Dictionary* d, std::uint32_t seed = 7) {
        ParticleSystem* system = ParticleSystem::createWithDictionary(d);
        system->setRandomSeed(seed);
        scene->addChild(system);
        return system;
    }
};

TEST_F(ParticleSystemTest, EmitsAtTheRateThatFillsThePoolOverOneLifetime) {
    ParticleSystem* system = start(definition());
    // The rate is not given, so it is derived: 50 particles / 1 s of life = 50 a second.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 50.0f);
    EXPECT_EQ(system->getBlendMode(), BlendMode::Additive);
    frames(30);  // half a second
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 25.0, 1.0);
    // Now 150 frames have run, two and a half lifetimes. Deaths balance births by then, so the
    // count stays just at or under the pool's 50.
    frames(120);
    EXPECT_LE(system->getParticleCount(), 50u);
    EXPECT_GE(system->getParticleCount(), 48u);
    frames(1);
    ASSERT_EQ(renderer.draws.size(), 1u);
    EXPECT_EQ(renderer.draws[0].texture, system->getTexture());
    EXPECT_EQ(renderer.draws[0].vertices.size(), 4 * system->getParticleCount());
}

TEST_F(ParticleSystemTest, AFiniteSystemStopsAndCanTakeItselfAway) {
    Dictionary* d = definition();
    set(d, "duration", 0.5);
    ParticleSystem* system = start(d);
    system->setAutoRemoveOnFinish(true);
    // Removal from the scene drops the parent's reference. This one keeps the system alive for the
    // checks that follow.
    const RefPtr<ParticleSystem> keep(system);
    // Emission ends after 0.5 s, or about 25 particles. At 40 frames, 0.67 s, none of them has
    // reached its one second of life yet.
    frames(40);
    EXPECT_FALSE(system->isActive());
    const std::size_t emitted = system->getParticleCount();
    EXPECT_NEAR(static_cast<double>(emitted), 25.0, 1.0);
    frames(30);
    EXPECT_LT(system->getParticleCount(), emitted);  // none new, the old ones dying
    // 110 frames make about 1.83 s, beyond the 1.5 s at which the last particle dies. Only then
    // does the system leave its parent: being inactive is not enough while particles remain.
    frames(40);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, ParticlesFollowTheirPhysicsColoursAndSizes) {
    Dictionary* d = definition();
    set(d, "gravityy", -100);
    ParticleSystem* system = start(d);
    // Two frames at 50 a second are worth 1.67 particles. Only whole ones are emitted, so there is
    // exactly one and its age is known.
    frames(2);
    ASSERT_EQ(system->getParticleCount(), 1u);
    frames(29);  // the first particle is half a second old
    // Nothing has died yet, so index 0 is still the oldest particle.
    const ParticleSystem::Particle& first = system->getParticles()[0];
    // From 100 upwards, gravity of -100 takes off 50 in half a second. The height is then 50 -
    // 12.5 = 37.5.
    EXPECT_NEAR(first.direction.y, 50.0f, 1.0f);
    EXPECT_NEAR(first.position.y, 100 * 0.5 - 50 * 0.25, 1.5);  // y = v t − g t² / 2
    EXPECT_NEAR(first.position.x, 0.0f, 1e-3f);
    EXPECT_NEAR(first.color.a, 0.5f, 0.03f);
    EXPECT_NEAR(first.size, 6.0f, 0.2f);

    Dictionary* same = definition();
    // An absent finish size is not the same as 0: the particle keeps its 10 points instead of
    // shrinking.
    same->removeObjectForKey("finishParticleSize");  // absent: as the start size
    ParticleSystem* steady = start(same);
    frames(20);
    EXPECT_FLOAT_EQ(steady->getParticles()[0].size, 10.0f);
}

TEST_F(ParticleSystemTest, RadialEmittersCircleTheSourceAsTheRadiusShrinks) {
    Dictionary* d = definition();
    set(d, "emitterType", 1);
    set(d, "maxRadius", 100);
    set(d, "minRadius", 0);
    set(d, "rotatePerSecond", 0);
    set(d, "angle", 0);
    ParticleSystem* system = start(d);
    frames(31);
    const ParticleSystem::Particle& p = system->getParticles()[0];
    EXPECT_EQ(system->getEmitterMode(), ParticleSystem::EmitterMode::Radial);
    // Halfway through its life the radius has gone from 100 to 50. Angle 0 puts the particle on
    // the negative x side of the source, hence -50.
    EXPECT_NEAR(p.position.x, -50.0f, 1.0f);
    EXPECT_NEAR(p.position.y, 0.0f, 1e-3f);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    // The variances make angle, speed and life random, so without equal seeds the systems would
    // drift apart.
    Dictionary* d = definition();
    set(d, "angleVariance", 180);
    set(d, "speedVariance", 50);
    set(d, "particleLifespanVariance", 0.5);
    ParticleSystem* a = start(d, 42);
    ParticleSystem* b = start(d, 42);
    ParticleSystem* c = start(d, 43);
    frames(45);
    ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
    // Makes sure that the loop below really compares something, and that index 0 exists in the
    // last check.
    ASSERT_GT(a->getParticleCount(), 5u);
    for (std::size_t i = 0; i < a->getParticleCount(); ++i) {
        EXPECT_EQ(a->getParticles()[i].position, b->getParticles()[i].position);
    }
    EXPECT_FALSE(a->getParticles()[0].position == c->getParticles()[0].position);
}

TEST_F(ParticleSystemTest, FreeParticlesStayBehindAMovingEmitterGroupedOnesGoWithIt) {
    ParticleSystem* free = start(definition());
    ParticleSystem* grouped = start(definition());
    grouped->setPositionType(ParticleSystem::PositionType::Grouped);
    // One particle has been emitted by each system at this point, before either emitter moves.
    frames(2);
    free->setPosition(200, 0);
    grouped->setPosition(200, 0);
    frames(1);
    ASSERT_EQ(renderer.draws.size(), 2u);
    // The first particle of each was emitted at x = 0: the free one is still drawn there.
    EXPECT_LT(renderer.draws[0].vertices[0].x, 10.0f);
    // A new particle is about 10 points wide, so its left edge lies 5 to the left of its centre:
    // near 195 here, and near -5 for the free one.
    EXPECT_GT(renderer.draws[1].vertices[0].x, 190.0f);
}

TEST_F(ParticleSystemTest, ParticlesTakeTheScaleOfALayerAroundThem) {
    Node* layer = Node::create();
    layer->setScale(2.0f);
    scene->addChild(layer);
    Dictionary* d = definition();
    set(d, "finishParticleSize", 10);
    ParticleSystem* system = ParticleSystem::createWithDictionary(d);
    // The layer doubles positions as well as sizes, so the emitter stands at (100, 100) in the
    // scene. Start and finish size are both 10, which keeps the quad's width independent of age.
    system->setPosition(50, 50);
    layer->addChild(system);
    frames(3);
    ASSERT_EQ(renderer.draws.size(), 1u);
    const std::vector<Vertex>& quad = renderer.draws[0].vertices;
    EXPECT_NEAR(quad[1].x - quad[0].x, 20.0f, 1e-3f);  // 10 points, doubled
    EXPECT_NEAR((quad[0].x + quad[1].x) / 2.0f, 100.0f, 1e-3f);
    // The lower edge: the centre a few points above (100, 100), less half of 20.
    EXPECT_GT(quad[0].y, 90.0f);
    EXPECT_LT(quad[0].y, 100.0f);
}

TEST_F(ParticleSystemTest, TexturesComeFromTheFileOrTheEmbeddedImage) {
    LogCapture quiet;
    Dictionary* d = definition();
    // No texture of this name is registered, so the embedded image has to serve. It is 8 pixels
    // wide, unlike the 16 of fire.png.
    d->setObject(String::create("baked.png"), "textureFileName");
    d->setObject(String::create(kGzipped8x4), "textureImageData");
    ParticleSystem* embedded = ParticleSystem::createWithDictionary(d);
    ASSERT_NE(embedded->getTexture(), nullptr);
    EXPECT_EQ(embedded->getTexture()->getPixelsWide(), 8);
    // The decoded image is stored under the file name given in the definition.
    EXPECT_EQ(textures.decodedKeys, std::vector<std::string>{"baked.png"});

    d->setObject(String::create("H4sIAK4pK2sC"), "textureImageData");  // damaged
    // A damaged image costs the system only its texture. It is still created, and the reason is
    // logged.
    ParticleSystem* plain = ParticleSystem::createWithDictionary(d);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getTexture(), nullptr);
    EXPECT_TRUE(quiet.contains("damaged"));

    set(d, "blendFuncDestination", 771);
    EXPECT_EQ(ParticleSystem::createWithDictionary(d)->getBlendMode(), BlendMode::Normal);

    // The pool size has no usable fallback, so zero, negative, enormous or non-numeric values
    // refuse the whole system instead of being clamped.
    for (double bad : {0.0, -5.0, 1e9, std::nan("")}) {
        set(d, "maxParticles", bad);
        EXPECT_EQ(ParticleSystem::createWithDictionary(d), nullptr) << bad;
    }
    d->setObject(String::create("lots"), "maxParticles");
    EXPECT_EQ(ParticleSystem::createWithDictionary(d), nullptr);
    EXPECT_EQ(ParticleSystem::createWithDictionary(nullptr), nullptr);
}

// Files that once froze the game (the emit loop never ended) or cost hundreds of milliseconds
// a frame. Each must run its frames with the pool's bound kept, finite quads, and a logged
// reason for what was changed.
TEST_F(ParticleSystemTest, HostileValuesAreClampedOrRefusedAndFramesStayBounded) {
    // The values are laid over the base definition, so each case names only what differs. The
    // reason is a fragment expected somewhere in the log.
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, double>> values;
        // Empty when nothing needs changing: the frame is bounded all the same.
        const char* reason;
    };
    // The largest float is about 3.4e38. The 1e38 entries below therefore fit in a float, but
    // adding or multiplying them can still overflow.
    const double floatOverflow = 1e39;  // finite as a double, infinite as a float
    const Case cases[] = {
        {"huge rate, no life", {{"emissionRate", 1e30}, {"particleLifespan", 0}}, "no particle"},
        {"rate beyond float",
         {{"emissionRate", floatOverflow}, {"particleLifespan", -1}},
         "out of range"},
        {"infinite rate", {{"emissionRate", INFINITY}}, "out of range"},
        {"large rate, life zero", {{"emissionRate", 1e5}, {"particleLifespan", 0}}, "no particle"},
        {"lives mostly too short",
         {{"emissionRate", 1e6}, {"particleLifespan", -1}, {"particleLifespanVariance", 1.01}},
         ""},
        {"tiny lives", {{"particleLifespan", 1e-30}}, "no particle"},
        {"enormous motion",
         {{"speed", floatOverflow},
          {"gravityy", -1e300},
          {"startParticleSize", 1e38},
          {"rotationEnd", 1e38},
          {"radialAcceleration", 1e30}},
         "out of range"},
        {"radial blow-up",
         {{"emitterType", 1}, {"maxRadius", 1e38}, {"minRadius", -1e38}, {"rotatePerSecond", 1e38}},
         "out of range"},
        {"not a number", {{"emissionRate", NAN}, {"speed", NAN}}, "not a number"},
    };
    for (const Case& c : cases) {
        Dictionary* d = definition();
        set(d, "maxParticles", 2000);
        for (const auto& [key, value] : c.values) {
            set(d, key, value);
        }
        // Opened before the system is created, because values are already checked and reported
        // while the definition loads. Each case gets its own log, so a message from an earlier
        // case cannot satisfy a later one.
        LogCapture log;
        ParticleSystem* system = start(d);
        ASSERT_NE(system, nullptr) << c.what;
        frames(5);
        EXPECT_LE(system->getParticleCount(), 2000u) << c.what;
        if (*c.reason) {
            EXPECT_TRUE(log.contains(c.reason)) << c.what << ": " << log.text();
        }
        for (const RecordingRenderer::Draw& draw : renderer.draws) {
            for (const Vertex& v : draw.vertices) {
                // One overflow in a position or size would spread into the vertices as infinity or
                // NaN, so every corner of every quad is checked.
                ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << c.what;
            }
        }
        // Otherwise this system would go on running and drawing in the frames of the next case.
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, ATextureNameFromTheFileStaysInsideTheResources) {
    Dictionary* d = definition();
    // An absolute path from the machine where the effect was made. Only its last part, fire.png,
    // names a registered texture.
    d->setObject(String::create("/Users/artist/effects/fire.png"), "textureFileName");
    LogCapture log;
    ParticleSystem* renamed = ParticleSystem::createWithDictionary(d);
    ASSERT_NE(renamed->getTexture(), nullptr);
    EXPECT_EQ(renamed->getTexture()->getPixelsWide(), 16);
    EXPECT_TRUE(log.contains("looking for fire.png instead")) << log.text();

    // Only the base name is ever looked for, and the embedded image still serves.
    textures.add("../../secret.png", 32, 32);
    d->setObject(String::create("../../secret.png"), "textureFileName");
    d->setObject(String::create(kGzipped8x4), "textureImageData");
    // The full path is registered with a 32 pixel texture, but secret.png alone is not. A width of
    // 8 therefore shows that the path was never looked up and the embedded image was used.
    ParticleSystem* embedded = ParticleSystem::createWithDictionary(d);
    ASSERT_NE(embedded->getTexture(), nullptr);
    EXPECT_EQ(embedded->getTexture()->getPixelsWide(), 8);
}

}  // namespace
}  // namespace engine
