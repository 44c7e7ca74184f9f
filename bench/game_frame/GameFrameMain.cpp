// A busy frame of the game against the cheapest frame a game can draw. The game side plays a
// level with the bot and a fixed seed, undrawn up to its final wave, then draws 600 frames in a
// real 960 x 640 window; the reference is a raw SDL program with the same window and renderer
// that copies the level's background over the window once a frame, opaque and scaled as the
// game scales it. Both run in processes of their own pinned to the same two CPUs, round after
// round, on Mesa's llvmpipe and on SDL's software renderer. The last line is the game's median
// frame over the copy's on llvmpipe.
//
//   bench_game_frame [--rounds R] [--frames F] [--warmup W] [--level C-L] [--seed S]
//                    [--cpus LIST] [--snapshots DIR]
//   bench_game_frame --run game|copy software|opengl [the same options]   (one run)
//
// It needs an X display; bench/game_frame/run.sh starts Xvfb and runs it.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/common/ChildRuns.h"
#include "bench/common/DriverOptions.h"
#include "bench/common/Rounds.h"
#include "bench/common/SdlBackend.h"
#include "bench/game_frame/Runs.h"

namespace {

using gameframe::Backend;
using gameframe::RunSettings;

// "C-L", both counted from 1.
bool parseLevel(const std::string& text, RunSettings& run) {
    int chapter = 0;
    int level = 0;
    const char* end = text.data() + text.size();
    const auto [dash, chapterError] = std::from_chars(text.data(), end, chapter);
    if (chapterError != std::errc() || dash == end || *dash != '-') {
        return false;
    }
    const auto [rest, levelError] = std::from_chars(dash + 1, end, level);
    if (levelError != std::errc() || rest != end || chapter < 1 || chapter > 5 || level < 1 ||
        level > 10) {
        return false;
    }
    run.chapter = chapter - 1;
    run.level = level - 1;
    return true;
}

struct Options {
    RunSettings run;
    benchdriver::DriverOptions driver{3, "2,3"};

    void addTo(CLI::App& app) {
        benchdriver::addDriverOptions(app, driver, run, "--rounds", "GAME_FRAME_CPUS");
        app.add_option("--level", "the level played, C-L counted from 1")
            ->type_name("C-L")
            ->check([this](const std::string& text) {
                return parseLevel(text, run) ? std::string() : "not a level C-L: " + text;
            });
        app.add_option("--seed", run.seed, "the level's random seed")
            ->check(CLI::Range(1u, 1000000u));
    }
};

// One run in this process: what the driver starts, pinned, for each measurement.
int runChild(Options& options) {
    return benchdriver::runChild(
        options.driver.child,
        {{"game", benchdriver::runnerFor(options.run, gameframe::runGame)},
         {"copy", benchdriver::runnerFor(options.run, gameframe::runScreenCopy)}});
}

struct Config {
    const char* runner;
    Backend backend;
    const char* title;
};

constexpr Config kConfigs[] = {
    {"game", Backend::OpenGl, "llvmpipe  game"},
    {"copy", Backend::OpenGl, "llvmpipe  screen copy"},
    {"game", Backend::Software, "software  game"},
    {"copy", Backend::Software, "software  screen copy"},
};
constexpr int kGameOpenGl = 0;
constexpr int kCopyOpenGl = 1;
constexpr int kGameSoftware = 2;
constexpr int kCopySoftware = 3;

int countCpus(const std::string& list) {
    return static_cast<int>(std::count(list.begin(), list.end(), ',')) + 1;
}

std::vector<benchdriver::RunCase> allCases(const RunSettings& run) {
    std::vector<benchdriver::RunCase> cases;
    for (const Config& config : kConfigs) {
        const std::string backend = benchdriver::backendName(config.backend);
        cases.push_back({config.runner, config.backend,
                         "--frames " + std::to_string(run.measuredFrames) + " --warmup " +
                             std::to_string(run.warmupFrames) + " --level " +
                             std::to_string(run.chapter + 1) + "-" + std::to_string(run.level + 1) +
                             " --seed " + std::to_string(run.seed),
                         config.runner + ("-" + backend) + ".png", config.title});
    }
    return cases;
}

int runDriver(const Options& options) {
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_game_frame needs an X display: run bench/game_frame/run.sh\n");
        return 2;
    }
    // llvmpipe rasterises with as many threads as the machine has CPUs; the runs have the two
    // they are pinned to, as a small machine would.
    const std::string threads = std::to_string(countCpus(options.driver.cpus));
    setenv("LP_NUM_THREADS", threads.c_str(), 0);
    if (!options.driver.snapshotDir.empty()) {
        std::filesystem::create_directories(options.driver.snapshotDir);
    }
    const auto measured = benchdriver::runRounds(options.driver, allCases(options.run));
    if (!measured) {
        return 1;
    }
    const std::vector<benchdriver::Series>& series = *measured;
    std::printf(
        "game frame: level %d-%d, seed %u, the bot playing, %d frames timed from 17 s into the "
        "final wave after %d warm-up, %dx%d window, %d rounds\n",
        options.run.chapter + 1, options.run.level + 1, options.run.seed,
        options.run.measuredFrames, options.run.warmupFrames, options.run.width, options.run.height,
        options.driver.rounds);
    std::printf("pinned: taskset -c %s; llvmpipe threads: LP_NUM_THREADS=%s\n",
                options.driver.cpus.c_str(), std::getenv("LP_NUM_THREADS"));
    std::printf(
        "ms/frame: median frame of a run, median of the runs; cpu: process CPU time a frame\n");
    std::printf("%-22s %9s %14s %9s  %s\n", "run", "ms/frame", "runs min..max", "cpu ms", "drawn");
    for (std::size_t c = 0; c < std::size(kConfigs); ++c) {
        std::printf("%-22s %9.3f %14s %9.3f  %s\n", kConfigs[c].title, series[c].medianWall(),
                    series[c].range().c_str(), series[c].medianCpu(), series[c].info.c_str());
    }
    const double software = series[kGameSoftware].medianWall() / series[kCopySoftware].medianWall();
    const double openGl = series[kGameOpenGl].medianWall() / series[kCopyOpenGl].medianWall();
    std::printf("game-frame-vs-screen-copy on software: %.2f (goal: at most 2)\n", software);
    std::printf("game-frame-vs-screen-copy: %.2f\n", openGl);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return benchdriver::runBenchmark<Options>(
        argc, argv, "A busy frame of the game against a screen copy, each run pinned (needs X)",
        runDriver, runChild);
}
