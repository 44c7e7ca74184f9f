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
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/game_frame/Runs.h"

namespace {

using gameframe::Backend;
using gameframe::RunResult;
using gameframe::RunSettings;

struct Options {
    RunSettings run;
    int rounds = 3;
    std::string cpus = "2,3";
    std::string snapshotDir;
    std::string childRunner;
    std::string childBackend;
};

bool parseCount(const char* text, int& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || parsed <= 0 || parsed > 1000000) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

// "C-L", both counted from 1.
bool parseLevel(const std::string& text, RunSettings& run) {
    int chapter = 0;
    int level = 0;
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos || !parseCount(text.substr(0, dash).c_str(), chapter) ||
        !parseCount(text.substr(dash + 1).c_str(), level) || chapter > 5 || level > 10) {
        return false;
    }
    run.chapter = chapter - 1;
    run.level = level - 1;
    return true;
}

bool parseOptions(int argc, char** argv, Options& options) {
    if (const char* cpus = std::getenv("GAME_FRAME_CPUS")) {
        options.cpus = cpus;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        const bool hasValue = i + 1 < argc;
        int seed = 0;
        if (name == "--run" && i + 2 < argc) {
            options.childRunner = argv[++i];
            options.childBackend = argv[++i];
        } else if (name == "--rounds" && hasValue) {
            if (!parseCount(argv[++i], options.rounds))
                return false;
        } else if (name == "--frames" && hasValue) {
            if (!parseCount(argv[++i], options.run.measuredFrames))
                return false;
        } else if (name == "--warmup" && hasValue) {
            if (!parseCount(argv[++i], options.run.warmupFrames))
                return false;
        } else if (name == "--level" && hasValue) {
            if (!parseLevel(argv[++i], options.run))
                return false;
        } else if (name == "--seed" && hasValue) {
            if (!parseCount(argv[++i], seed))
                return false;
            options.run.seed = static_cast<unsigned>(seed);
        } else if (name == "--cpus" && hasValue) {
            options.cpus = argv[++i];
        } else if (name == "--snapshots" && hasValue) {
            options.snapshotDir = argv[++i];
        } else if (name == "--snapshot" && hasValue) {
            options.run.snapshotPath = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

// One run in this process: what the driver starts, pinned, for each measurement.
int runChild(Options& options) {
    if (options.childBackend == "software") {
        options.run.backend = Backend::Software;
    } else if (options.childBackend == "opengl") {
        options.run.backend = Backend::OpenGl;
    } else {
        std::fprintf(stderr, "unknown renderer %s\n", options.childBackend.c_str());
        return 2;
    }
    RunResult result;
    if (options.childRunner == "game") {
        result = gameframe::runGame(options.run);
    } else if (options.childRunner == "copy") {
        result = gameframe::runScreenCopy(options.run);
    } else {
        std::fprintf(stderr, "unknown runner %s\n", options.childRunner.c_str());
        return 2;
    }
    if (!result.ok) {
        std::printf("error %s\n", result.info.c_str());
        return 1;
    }
    std::printf("ms %.6f\ncpu %.6f\ninfo %s\n", result.millisecondsPerFrame,
                result.cpuMillisecondsPerFrame, result.info.c_str());
    return 0;
}

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

// Starts one pinned run and reads what it reports; not ok, with the reason, on failure.
RunResult runPinned(const Options& options, const std::string& runner, const std::string& backend,
                    const std::string& snapshot) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string command;
    if (backend == "opengl") {
        command = "env LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe ";
    }
    command += "taskset -c " + quoted(options.cpus) + " " + quoted(self) + " --run " + runner +
               " " + backend + " --frames " + std::to_string(options.run.measuredFrames) +
               " --warmup " + std::to_string(options.run.warmupFrames) + " --level " +
               std::to_string(options.run.chapter + 1) + "-" +
               std::to_string(options.run.level + 1) + " --seed " +
               std::to_string(options.run.seed);
    if (!snapshot.empty()) {
        command += " --snapshot " + quoted(snapshot);
    }
    RunResult result;
    FILE* child = popen(command.c_str(), "r");
    if (!child) {
        result.info = "cannot start " + command;
        return result;
    }
    char line[1024];
    bool sawTime = false;
    while (std::fgets(line, sizeof line, child)) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        if (text.starts_with("ms ")) {
            result.millisecondsPerFrame = std::atof(text.c_str() + 3);
            sawTime = true;
        } else if (text.starts_with("cpu ")) {
            result.cpuMillisecondsPerFrame = std::atof(text.c_str() + 4);
        } else if (text.starts_with("info ")) {
            result.info = text.substr(5);
        } else if (text.starts_with("error ")) {
            result.info = text.substr(6);
        }
    }
    const int status = pclose(child);
    result.ok = status == 0 && sawTime;
    if (!result.ok && result.info.empty()) {
        result.info = "the run failed: " + command;
    }
    return result;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

struct Series {
    std::vector<double> wall;
    std::vector<double> cpu;
    std::string info;
};

struct Config {
    const char* runner;
    const char* backend;
    const char* title;
};

constexpr Config kConfigs[] = {
    {"game", "opengl", "llvmpipe  game"},
    {"copy", "opengl", "llvmpipe  screen copy"},
    {"game", "software", "software  game"},
    {"copy", "software", "software  screen copy"},
};
constexpr int kGameOpenGl = 0;
constexpr int kCopyOpenGl = 1;
constexpr int kGameSoftware = 2;
constexpr int kCopySoftware = 3;

int countCpus(const std::string& list) {
    return static_cast<int>(std::count(list.begin(), list.end(), ',')) + 1;
}

int runDriver(const Options& options) {
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_game_frame needs an X display: run bench/game_frame/run.sh\n");
        return 2;
    }
    // llvmpipe rasterises with as many threads as the machine has CPUs; the runs have the two
    // they are pinned to, as a small machine would.
    const std::string threads = std::to_string(countCpus(options.cpus));
    setenv("LP_NUM_THREADS", threads.c_str(), 0);
    if (!options.snapshotDir.empty()) {
        std::filesystem::create_directories(options.snapshotDir);
    }
    constexpr int kConfigCount = static_cast<int>(std::size(kConfigs));
    std::vector<Series> series(kConfigCount);
    // Round after round of every configuration, so that a slow patch of the machine falls on all.
    for (int round = 0; round < options.rounds; ++round) {
        for (int c = 0; c < kConfigCount; ++c) {
            const Config& config = kConfigs[c];
            std::string snapshot;
            if (round == 0 && !options.snapshotDir.empty()) {
                snapshot =
                    options.snapshotDir + "/" + config.runner + "-" + config.backend + ".png";
            }
            const RunResult result = runPinned(options, config.runner, config.backend, snapshot);
            if (!result.ok) {
                std::fprintf(stderr, "%s: %s\n", config.title, result.info.c_str());
                return 1;
            }
            series[c].wall.push_back(result.millisecondsPerFrame);
            series[c].cpu.push_back(result.cpuMillisecondsPerFrame);
            series[c].info = result.info;
        }
    }
    std::printf(
        "game frame: level %d-%d, seed %u, the bot playing, %d frames timed from 17 s into the "
        "final wave after %d warm-up, %dx%d window, %d rounds\n",
        options.run.chapter + 1, options.run.level + 1, options.run.seed,
        options.run.measuredFrames, options.run.warmupFrames, options.run.width, options.run.height,
        options.rounds);
    std::printf("pinned: taskset -c %s; llvmpipe threads: LP_NUM_THREADS=%s\n",
                options.cpus.c_str(), std::getenv("LP_NUM_THREADS"));
    std::printf(
        "ms/frame: median frame of a run, median of the runs; cpu: process CPU time a frame\n");
    std::printf("%-22s %9s %14s %9s  %s\n", "run", "ms/frame", "runs min..max", "cpu ms", "drawn");
    for (int c = 0; c < kConfigCount; ++c) {
        const auto [low, high] = std::minmax_element(series[c].wall.begin(), series[c].wall.end());
        char range[64];
        std::snprintf(range, sizeof range, "%.2f..%.2f", *low, *high);
        std::printf("%-22s %9.3f %14s %9.3f  %s\n", kConfigs[c].title, median(series[c].wall),
                    range, median(series[c].cpu), series[c].info.c_str());
    }
    const double software = median(series[kGameSoftware].wall) / median(series[kCopySoftware].wall);
    const double openGl = median(series[kGameOpenGl].wall) / median(series[kCopyOpenGl].wall);
    std::printf("game-frame-vs-screen-copy on software: %.2f (goal: at most 2)\n", software);
    std::printf("game-frame-vs-screen-copy: %.2f\n", openGl);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: bench_game_frame [--rounds R] [--frames F] [--warmup W] [--level C-L] "
                     "[--seed S] [--cpus LIST] [--snapshots DIR]\n");
        return 2;
    }
    return options.childRunner.empty() ? runDriver(options) : runChild(options);
}
