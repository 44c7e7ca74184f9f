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

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/bunnymark/Runners.h"

namespace {

using bunnymark::Backend;
using bunnymark::RunResult;
using bunnymark::RunSettings;

struct Options {
    RunSettings run;
    int repeats = 5;
    std::string cpus = "3";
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

bool parseOptions(int argc, char** argv, Options& options) {
    if (const char* cpus = std::getenv("BUNNYMARK_CPUS")) {
        options.cpus = cpus;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        const bool hasValue = i + 1 < argc;
        if (name == "--run" && i + 2 < argc) {
            options.childRunner = argv[++i];
            options.childBackend = argv[++i];
        } else if (name == "--sprites" && hasValue) {
            if (!parseCount(argv[++i], options.run.sprites))
                return false;
        } else if (name == "--frames" && hasValue) {
            if (!parseCount(argv[++i], options.run.measuredFrames))
                return false;
        } else if (name == "--warmup" && hasValue) {
            if (!parseCount(argv[++i], options.run.warmupFrames))
                return false;
        } else if (name == "--scale" && hasValue) {
            if (!parseCount(argv[++i], options.run.scale) || options.run.scale > 2)
                return false;
        } else if (name == "--repeats" && hasValue) {
            if (!parseCount(argv[++i], options.repeats))
                return false;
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
    if (options.childRunner == "engine") {
        result = bunnymark::runEngine(options.run);
    } else if (options.childRunner == "raw") {
        result = bunnymark::runRawSdl(options.run);
    } else if (options.childRunner == "sfml") {
        result = bunnymark::runSfml(options.run);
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

struct Config {
    const char* runner;
    const char* backend;
    const char* runnerTitle;
    const char* backendTitle;
};

constexpr Config kConfigs[] = {
    {"engine", "software", "engine", "SDL software"},
    {"raw", "software", "raw SDL", "SDL software"},
    {"engine", "opengl", "engine", "SDL opengl"},
    {"raw", "opengl", "raw SDL", "SDL opengl"},
    {"sfml", "opengl", "SFML", "SFML opengl"},
};

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

// Starts one pinned run and reads what it reports; false with the reason in info on failure.
RunResult runPinned(const Options& options, const Config& config, int scale,
                    const std::string& snapshot) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string command;
    if (std::string(config.backend) == "opengl") {
        command = "env LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe ";
    }
    command += "taskset -c " + quoted(options.cpus) + " " + quoted(self) + " --run " +
               config.runner + " " + config.backend + " --sprites " +
               std::to_string(options.run.sprites) + " --frames " +
               std::to_string(options.run.measuredFrames) + " --warmup " +
               std::to_string(options.run.warmupFrames) + " --scale " + std::to_string(scale);
    if (!snapshot.empty()) {
        command += " --snapshot " + quoted(snapshot);
    }
    RunResult result;
    FILE* child = popen(command.c_str(), "r");
    if (!child) {
        result.info = "cannot start " + command;
        return result;
    }
    char line[512];
    bool sawTime = false;
    while (std::fgets(line, sizeof line, child)) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        if (text.rfind("ms ", 0) == 0) {
            result.millisecondsPerFrame = std::atof(text.c_str() + 3);
            sawTime = true;
        } else if (text.rfind("cpu ", 0) == 0) {
            result.cpuMillisecondsPerFrame = std::atof(text.c_str() + 4);
        } else if (text.rfind("info ", 0) == 0) {
            result.info = text.substr(5);
        } else if (text.rfind("error ", 0) == 0) {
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

// Indices into kConfigs.
constexpr int kEngineSoftware = 0;
constexpr int kRawSoftware = 1;
constexpr int kEngineOpenGl = 2;
constexpr int kRawOpenGl = 3;
constexpr int kSfmlOpenGl = 4;

// What the rounds measured of one configuration.
struct Series {
    std::vector<double> wall;
    std::vector<double> cpu;
};

// How fast the configuration ran against another, round by round: the other's time over its
// time, so above 1 is faster. Runs of one round follow each other within seconds, so a busy
// spell of the machine tends to fall on both; the median of the rounds is the figure.
double pairedSpeed(const Series& of, const Series& against) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < of.wall.size(); ++i) {
        ratios.push_back(against.wall[i] / of.wall[i]);
    }
    return median(ratios);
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
    if (!options.snapshotDir.empty()) {
        std::filesystem::create_directories(options.snapshotDir);
    }
    constexpr int kConfigCount = static_cast<int>(std::size(kConfigs));
    constexpr int kScales[] = {1, 2};
    // series[scale index][configuration]
    std::vector<std::vector<Series>> series(std::size(kScales), std::vector<Series>(kConfigCount));
    std::string openGlRenderer;
    // Round after round of every case, so that a slow patch of the machine falls on all.
    for (int round = 0; round < options.repeats; ++round) {
        for (std::size_t s = 0; s < std::size(kScales); ++s) {
            for (int c = 0; c < kConfigCount; ++c) {
                const Config& config = kConfigs[c];
                std::string snapshot;
                if (round == 0 && !options.snapshotDir.empty()) {
                    snapshot = options.snapshotDir + "/" + config.runner + "-" + config.backend +
                               "-x" + std::to_string(kScales[s]) + ".png";
                }
                const RunResult result = runPinned(options, config, kScales[s], snapshot);
                if (!result.ok) {
                    std::fprintf(stderr, "%s on %s at %dx: %s\n", config.runnerTitle,
                                 config.backend, kScales[s], result.info.c_str());
                    return 1;
                }
                series[s][c].wall.push_back(result.millisecondsPerFrame);
                series[s][c].cpu.push_back(result.cpuMillisecondsPerFrame);
                if (std::string(config.backend) == "opengl") {
                    openGlRenderer = result.info;
                }
            }
        }
    }

    std::printf(
        "bunnymark: %d sprites (32x32 from one 64x64 atlas; half turning, two thirds "
        "tinted), 800x600 window, %d frames timed after %d warm-up, %d rounds\n",
        options.run.sprites, options.run.measuredFrames, options.run.warmupFrames, options.repeats);
    std::printf("pinned: taskset -c %s; llvmpipe threads: LP_NUM_THREADS=%s; OpenGL: %s\n",
                options.cpus.c_str(), std::getenv("LP_NUM_THREADS"), openGlRenderer.c_str());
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
                cases[std::string(config.backend) == "software" ? kRawSoftware : kRawOpenGl];
            const auto [low, high] =
                std::minmax_element(cases[c].wall.begin(), cases[c].wall.end());
            char range[64];
            std::snprintf(range, sizeof range, "%.2f..%.2f", *low, *high);
            const double wall = median(cases[c].wall);
            std::printf("%-13s %-8s %9.3f %14s %9.3f %10.3f %7.3f\n", config.backendTitle,
                        config.runnerTitle, wall, range, median(cases[c].cpu),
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
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: bench_bunnymark [--sprites N] [--repeats R] [--frames F] "
                     "[--warmup W] [--cpus LIST] [--snapshots DIR]\n");
        return 2;
    }
    return options.childRunner.empty() ? runDriver(options) : runChild(options);
}
