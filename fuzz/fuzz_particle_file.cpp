// Particle files come with the content or from other tools' editors; any property list taken
// as one must give a system (or none) whose frames end, keep to the pool and draw finite quads.
// A file that made the emit loop spin forever shows here as a timeout.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/core/PlistReader.h"
#include "engine/core/Renderer.h"
#include "engine/ui/ParticleSystem.h"

namespace {

// Checks every quad it is given and draws nothing.
class CheckingRenderer : public engine::Renderer {
public:
    void setViewport(const engine::Size&, const engine::Rect&) override {}
    void beginFrame(const engine::Color4B&) override {}
    void drawTriangles(const engine::Texture2D*, const engine::Vertex* vertices, std::size_t count,
                       engine::BlendMode) override {
        check(vertices, count);
    }
    void drawQuads(const engine::Texture2D*, const engine::Vertex* vertices, std::size_t quadCount,
                   engine::BlendMode) override {
        check(vertices, 4 * quadCount);
    }
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    void endFrame() override {}

private:
    static void check(const engine::Vertex* vertices, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (!std::isfinite(vertices[i].x) || !std::isfinite(vertices[i].y)) {
                __builtin_trap();
            }
        }
    }
};

// A few ordinary frames, one long stall (a window dragged, a debugger) and a few more.
constexpr float kSteps[] = {1.0f / 60, 1.0f / 60, 1.0f / 60, 2.5f, 1.0f / 60, 1.0f / 30};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::LogCapture quiet;
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    std::string reason;
    auto* file = dynamic_cast<engine::Dictionary*>(engine::PlistReader::parse(document, reason));
    if (engine::ParticleSystem* system = engine::ParticleSystem::createWithDictionary(file)) {
        system->setRandomSeed(static_cast<std::uint32_t>(size));
        CheckingRenderer renderer;
        for (const float step : kSteps) {
            system->update(step);
            if (system->getParticleCount() > system->getTotalParticles()) {
                __builtin_trap();
            }
            system->draw(renderer, engine::AffineTransform::identity());
        }
    }
    engine::AutoreleasePool::current().drain();
    return 0;
}
