// One frame of 10,000 nodes, each running forever a sequence of move, rotate and fade, against
// the same arithmetic over plain structs. The flat side keeps the cosine and sine of the last
// rotation as the engine's nodes do, so both turn only the nodes whose rotation changed. The
// last line printed is the ratio of the two.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/FadeActions.h"
#include "engine/core/MoveActions.h"
#include "engine/core/Renderer.h"
#include "engine/core/RepeatForever.h"
#include "engine/core/RotateActions.h"
#include "engine/core/Scene.h"
#include "engine/core/Sequence.h"

namespace {

constexpr int kNodes = 10000;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.5f;  // each of the six steps of the loop lasts this long

// Takes the draw calls and drops them: the frame still walks the tree and builds every
// transform, as it would for a real back end.
class NullRenderer : public engine::Renderer {
public:
    void setViewport(const engine::Size&, const engine::Rect&) override {}
    void beginFrame(const engine::Color4B&) override {}
    void drawTriangles(const engine::Texture2D*, const engine::Vertex*, std::size_t,
                       engine::BlendMode) override {}
    void drawQuads(const engine::Texture2D*, const engine::Vertex*, std::size_t,
                   engine::BlendMode) override {}
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    void endFrame() override {}
};

engine::Point startOf(int i) {
    return {static_cast<float>(i % 100) * 4.0f, static_cast<float>(i / 100) * 3.0f};
}

// Fills the running scene and shows the first frame, where every action shows its start.
engine::Scene* startEngineScene(NullRenderer& renderer) {
    engine::Director::resetForTests();
    engine::Director& director = engine::Director::getInstance();
    director.setRenderer(&renderer);
    auto* scene = engine::Scene::create();
    director.runWithScene(scene);
    for (int i = 0; i < kNodes; ++i) {
        auto* node = engine::Node::create();
        node->setContentSize({8.0f, 8.0f});
        node->setPosition(startOf(i));
        scene->addChild(node);
        node->runAction(engine::RepeatForever::create(engine::Sequence::create({
            engine::MoveBy::create(kStep, {10.0f, 5.0f}),
            engine::RotateBy::create(kStep, 90.0f),
            engine::FadeTo::create(kStep, 64),
            engine::MoveBy::create(kStep, {-10.0f, -5.0f}),
            engine::RotateBy::create(kStep, -90.0f),
            engine::FadeTo::create(kStep, 255),
        })));
    }
    director.mainLoop(kFrame);
    return scene;
}

void stopEngineScene() {
    engine::Director::getInstance().setRenderer(nullptr);
    engine::Director::resetForTests();
}

void BM_EngineFrame(benchmark::State& state) {
    NullRenderer renderer;
    engine::Scene* scene = startEngineScene(renderer);
    engine::Director& director = engine::Director::getInstance();
    for (auto _ : state) {
        director.mainLoop(kFrame);
    }
    benchmark::DoNotOptimize(scene->getChildren().back()->getPosition());
    stopEngineScene();
}

// What each node does, written out by hand.
struct FlatNode {
    float x, y, rotation;
    float startX, startY, startRotation;
    std::uint8_t opacity, startOpacity;
    double elapsed;
    int step;
    float a, b, c, d, tx, ty;
    // The rotation the cosine and sine below belong to.
    float turnedRotation, cosine, sine;
};

void applyStep(FlatNode& n, float t) {
    switch (n.step) {
        case 0:
            n.x = n.startX + 10.0f * t, n.y = n.startY + 5.0f * t;
            break;
        case 1:
            n.rotation = n.startRotation + 90.0f * t;
            break;
        case 2:
            n.opacity = static_cast<std::uint8_t>(
                std::lround(n.startOpacity + (64.0f - n.startOpacity) * t));
            break;
        case 3:
            n.x = n.startX - 10.0f * t, n.y = n.startY - 5.0f * t;
            break;
        case 4:
            n.rotation = n.startRotation - 90.0f * t;
            break;
        default:
            n.opacity = static_cast<std::uint8_t>(
                std::lround(n.startOpacity + (255.0f - n.startOpacity) * t));
            break;
    }
}

void flatFrame(std::vector<FlatNode>& nodes, float dt) {
    for (FlatNode& n : nodes) {
        n.elapsed += dt;
        while (n.elapsed >= kStep) {
            applyStep(n, 1.0f);
            n.elapsed -= kStep;
            n.step = (n.step + 1) % 6;
            n.startX = n.x, n.startY = n.y, n.startRotation = n.rotation;
            n.startOpacity = n.opacity;
        }
        applyStep(n, static_cast<float>(n.elapsed / kStep));
        if (n.rotation != n.turnedRotation) {
            const float radians = -n.rotation * std::numbers::pi_v<float> / 180.0f;
            n.cosine = std::cos(radians), n.sine = std::sin(radians);
            n.turnedRotation = n.rotation;
        }
        n.a = n.cosine, n.b = n.sine, n.c = -n.sine, n.d = n.cosine;
        n.tx = n.x - (n.a * 4.0f + n.c * 4.0f);
        n.ty = n.y - (n.b * 4.0f + n.d * 4.0f);
    }
}

std::vector<FlatNode> startFlatNodes() {
    std::vector<FlatNode> nodes(kNodes);
    for (int i = 0; i < kNodes; ++i) {
        const engine::Point p = startOf(i);
        nodes[i] = {p.x, p.y, 0.0f, p.x, p.y, 0.0f, 255,  255,  0.0, 0,
                    1,   0,   0,    1,   0,   0,    0.0f, 1.0f, 0.0f};
    }
    return nodes;
}

void BM_FlatFrame(benchmark::State& state) {
    std::vector<FlatNode> nodes = startFlatNodes();
    for (auto _ : state) {
        flatFrame(nodes, kFrame);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(nodes.back().tx);
}

// A fixed number of frames of each side, apart from the set-up, for instruction counts:
// valgrind --tool=callgrind --toggle-collect='*runEngineFrames*' --toggle-collect='*runFlatFrames*'
[[gnu::noinline]] void runEngineFrames(int frames) {
    engine::Director& director = engine::Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        director.mainLoop(kFrame);
    }
}

[[gnu::noinline]] void runFlatFrames(std::vector<FlatNode>& nodes, int frames) {
    for (int i = 0; i < frames; ++i) {
        flatFrame(nodes, kFrame);
        benchmark::ClobberMemory();
    }
}

int runFixedFrames(int frames) {
    NullRenderer renderer;
    engine::Scene* scene = startEngineScene(renderer);
    runEngineFrames(frames);
    benchmark::DoNotOptimize(scene->getChildren().back()->getPosition());
    stopEngineScene();
    std::vector<FlatNode> nodes = startFlatNodes();
    runFlatFrames(nodes, frames);
    benchmark::DoNotOptimize(nodes.back().tx);
    std::printf("ran %d frames of each\n", frames);
    return 0;
}

// Repetitions in shuffled order, and the fastest of each: other work on the machine only ever
// slows a run down, so the minimum is the least disturbed figure for both sides alike.
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->Repetitions(7);
BENCHMARK(BM_FlatFrame)->Unit(benchmark::kMicrosecond)->Repetitions(7);

// Prints as usual and keeps the fastest processor time per frame of each benchmark: time spent
// waiting for the processor while other programs run does not count.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Without colours, so that the last line is plain text for scripts.
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0) {
                continue;
            }
            const double time = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            const auto [slot, added] = perFrame.emplace(run.run_name.function_name, time);
            if (!added && time < slot->second) {
                slot->second = time;
            }
        }
    }
    std::map<std::string, double> perFrame;
};

}  // namespace

int main(int argc, char** argv) {
    // --frames=N: no timing, N frames of each side (180 make one whole round of the loop).
    constexpr std::string_view kFramesOption = "--frames=";
    if (argc == 2 && std::string_view(argv[1]).starts_with(kFramesOption)) {
        const int frames = std::atoi(argv[1] + kFramesOption.size());
        if (frames <= 0) {
            std::fprintf(stderr, "--frames needs a positive number\n");
            return 2;
        }
        return runFixedFrames(frames);
    }
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto engineTime = reporter.perFrame.find("BM_EngineFrame");
    const auto flatTime = reporter.perFrame.find("BM_FlatFrame");
    if (engineTime == reporter.perFrame.end() || flatTime == reporter.perFrame.end() ||
        flatTime->second <= 0.0) {
        std::printf("engine-actions-vs-flat: unavailable (run both benchmarks)\n");
        return 1;
    }
    std::printf("engine-actions-vs-flat: %.2f\n", engineTime->second / flatTime->second);
    return 0;
}
