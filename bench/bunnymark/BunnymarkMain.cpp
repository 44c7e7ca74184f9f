// Bunnymark: N moving, turning, tinted sprites from one atlas, drawn by our engine, by raw SDL
// (one SDL_RenderGeometry call a frame, the ceiling of our back end) and by SFML's vertex array
// (a peer), on SDL's software renderer and on Mesa's llvmpipe, at 1:1 and scaled 2x as the game
// draws. Each run is a process of its own, pinned with taskset; the tables show the median of the
// repeats and the last line the engine's throughput against raw SDL on the worst of the cases.
//
//   bench_bunnymark [--sprites N] [--repeats R] [--frames F] [--warmup W] [--cpus LIST]
//                   [--snapshots DIR]
//   bench_bunnymark --run engine|raw|sfml software|opengl [--sprites N] [--frames F]
//                   [--warmup W] [--scale 1|2] [--snapshot FILE]   (one run, what the driver
//                   starts)
//
// It needs an X display; bench/bunnymark/run.sh starts Xvfb and runs it.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bunnymark/Runners.h"
#include "bench/common/ChildRuns.h"
#include "bench/common/DriverOptions.h"
#include "bench/common/Rounds.h"
#include "bench/common/SdlBackend.h"

namespace {

using benchdriver::pairedSpeed;
using benchdriver::Series;
using bunnymark::Backend;
using bunnymark::RunResult;
using bunnymark::RunSettings;

struct Options {
    RunSettings run;
    benchdriver::DriverOptions driver{5, "3"};

    void addTo(CLI::App& app) {
        benchdriver::addDriverOptions(app, driver, run, "--repeats", "BUNNYMARK_CPUS");
        benchdriver::addCount(app, "--sprites", run.sprites, "bunnies on the field");
        app.add_option("--scale", run.scale, "with --run: window pixels a point of the field")
            ->check(CLI::Range(1, 2));
    }
};

// One run in this process: what the driver starts, pinned, for each measurement.
int runChild(Options& options) {
    return benchdriver::runChild(
        options.driver.child,
        {{"engine", benchdriver::runnerFor(options.run, bunnymark::runEngine)},
         {"raw", benchdriver::runnerFor(options.run, bunnymark::runRawSdl)},
         {"sfml", benchdriver::runnerFor(options.run, bunnymark::runSfml)}});
}

struct Config {
    const char* runner;
    Backend backend;
    const char* runnerTitle;
    const char* backendTitle;
};

constexpr Config kConfigs[] = {
    {"engine", Backend::Software, "engine", "SDL software"},
    {"raw", Backend::Software, "raw SDL", "SDL software"},
    {"engine", Backend::OpenGl, "engine", "SDL opengl"},
    {"raw", Backend::OpenGl, "raw SDL", "SDL opengl"},
    {"sfml", Backend::OpenGl, "SFML", "SFML opengl"},
};

// Indices into kConfigs.
constexpr int kEngineSoftware = 0;
constexpr int kRawSoftware = 1;
constexpr int kEngineOpenGl = 2;
constexpr int kRawOpenGl = 3;
constexpr int kSfmlOpenGl = 4;

constexpr int kScales[] = {1, 2};
constexpr int kConfigCount = static_cast<int>(std::size(kConfigs));

// The cases in the order the driver runs them within a round: every configuration at 1:1, then
// scaled.
std::vector<benchdriver::RunCase> allCases(const RunSettings& run) {
    std::vector<benchdriver::RunCase> cases;
    for (const int scale : kScales) {
        for (const Config& config : kConfigs) {
            const std::string backend = benchdriver::backendName(config.backend);
            char label[128];
            std::snprintf(label, sizeof label, "%s on %s at %dx", config.runnerTitle,
                          backend.c_str(), scale);
            cases.push_back(
                {config.runner, config.backend,
                 "--sprites " + std::to_string(run.sprites) + " --frames " +
                     std::to_string(run.measuredFrames) + " --warmup " +
                     std::to_string(run.warmupFrames) + " --scale " + std::to_string(scale),
                 config.runner + ("-" + backend) + "-x" + std::to_string(scale) + ".png", label});
        }
    }
    return cases;
}

int runDriver(const Options& options) {
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bunnymark needs an X display: run bench/bunnymark/run.sh\n");
        return 2;
    }
    // No rasteriser threads: llvmpipe draws in the calling thread, so that a whole frame runs on
    // the one pinned CPU and other work on the machine delays every runner alike.
    if (!std::getenv("LP_NUM_THREADS")) {
        setenv("LP_NUM_THREADS", "0", 1);
    }
    if (!options.driver.snapshotDir.empty()) {
        std::filesystem::create_directories(options.driver.snapshotDir);
    }
    const auto measured = benchdriver::runRounds(options.driver, allCases(options.run));
    if (!measured) {
        return 1;
    }
    // series[scale index][configuration]
    std::vector<std::vector<Series>> series;
    for (auto start = measured->begin(); start != measured->end(); start += kConfigCount) {
        series.emplace_back(start, start + kConfigCount);
    }
    // Every OpenGL run names the same renderer.
    const std::string openGlRenderer = series[0][kRawOpenGl].info;

    std::printf(
        "bunnymark: %d sprites (32x32 from one 64x64 atlas; half turning, two thirds "
        "tinted), 800x600 window, %d frames timed after %d warm-up, %d rounds\n",
        options.run.sprites, options.run.measuredFrames, options.run.warmupFrames,
        options.driver.rounds);
    std::printf("pinned: taskset -c %s; llvmpipe threads: LP_NUM_THREADS=%s; OpenGL: %s\n",
                options.driver.cpus.c_str(), std::getenv("LP_NUM_THREADS"), openGlRenderer.c_str());
    std::printf(
        "ms/frame: median frame of a run, median of the runs; cpu: process CPU time a "
        "frame; vs raw: raw SDL's time / this one's, median of the rounds\n");
    double worst = 0.0;
    for (std::size_t s = 0; s < std::size(kScales); ++s) {
        const std::vector<Series>& cases = series[s];
        std::printf("%s\n", kScales[s] == 1 ? "at 1:1, every bunny 32x32 pixels"
                                            : "scaled 2x, every bunny 64x64 pixels");
        std::printf("%-13s %-8s %9s %14s %9s %10s %7s\n", "renderer", "runner", "ms/frame",
                    "runs min..max", "cpu ms", "us/sprite", "vs raw");
        for (int c = 0; c < kConfigCount; ++c) {
            const Config& config = kConfigs[c];
            const Series& raw =
                cases[config.backend == Backend::Software ? kRawSoftware : kRawOpenGl];
            const double wall = cases[c].medianWall();
            std::printf("%-13s %-8s %9.3f %14s %9.3f %10.3f %7.3f\n", config.backendTitle,
                        config.runnerTitle, wall, cases[c].range().c_str(), cases[c].medianCpu(),
                        wall * 1000.0 / options.run.sprites, pairedSpeed(cases[c], raw));
        }
        const double software = pairedSpeed(cases[kEngineSoftware], cases[kRawSoftware]);
        const double openGl = pairedSpeed(cases[kEngineOpenGl], cases[kRawOpenGl]);
        std::printf("engine vs raw SDL %s: software %.3f, opengl %.3f (goal: at least 0.90)\n",
                    kScales[s] == 1 ? "at 1:1" : "scaled 2x", software, openGl);
        std::printf(
            "engine vs SFML on llvmpipe: %.3f (SFML's time / the engine's; goal: above 1)\n",
            pairedSpeed(cases[kEngineOpenGl], cases[kSfmlOpenGl]));
        const double lower = std::min(software, openGl);
        worst = s == 0 ? lower : std::min(worst, lower);
    }
    std::printf("bunnymark-engine-vs-raw: %.3f\n", worst);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return benchdriver::runBenchmark<Options>(
        argc, argv, "Sprites drawn by the engine, raw SDL and SFML, each run pinned (needs X)",
        runDriver, runChild);
}
