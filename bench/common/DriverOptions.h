#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <utility>
#include <vector>

#include "bench/common/FrameRunSettings.h"

namespace benchdriver {

// The options every driver takes, besides those of what it draws.
struct DriverOptions {
    // The defaults, which the command line may change.
    DriverOptions(int defaultRounds, std::string defaultCpus)
        : rounds(defaultRounds), cpus(std::move(defaultCpus)) {}

    int rounds;
    // taskset's CPU list for the runs.
    std::string cpus;
    // When set, the first round's runs write their last frame here as PNGs to look at.
    std::string snapshotDir;
    // The runner and backend of a child run (--run); empty in the driver.
    std::vector<std::string> child;
};

// A whole number from 1 to a million.
CLI::Option* addCount(CLI::App& app, const std::string& name, int& value,
                      const std::string& description);

// --run, --cpus (its default from the environment variable cpusVariable when set), --snapshots,
// the rounds under the name roundsOption, and the run's --frames, --warmup and --snapshot.
void addDriverOptions(CLI::App& app, DriverOptions& options, FrameRunSettings& run,
                      const std::string& roundsOption, const std::string& cpusVariable);

// A benchmark's main: reads the command line into Options, which holds the DriverOptions as
// driver and adds them and its own with addTo(app), then runs the driver or, with --run, the one
// run asked for; the process's exit status.
template <typename Options>
int runBenchmark(int argc, char** argv, const std::string& description,
                 int (*driver)(const Options&), int (*child)(Options&)) {
    Options options;
    CLI::App app{description};
    options.addTo(app);
    CLI11_PARSE(app, argc, argv);
    return options.driver.child.empty() ? driver(options) : child(options);
}

}  // namespace benchdriver
