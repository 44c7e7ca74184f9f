#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bench/common/DriverOptions.h"
#include "bench/common/RunResult.h"

namespace benchdriver {

// One configuration the driver measures in every round.
struct RunCase {
    std::string runner;
    Backend backend = Backend::OpenGl;
    // The child's options besides --run and --snapshot, ready for the shell.
    std::string arguments;
    // The PNG's name in the snapshot folder.
    std::string snapshotName;
    // How an error of the run is introduced.
    std::string label;
};

// What the rounds measured of one case.
struct Series {
    std::vector<double> wall;
    std::vector<double> cpu;
    // What the last run said of itself.
    std::string info;

    double medianWall() const;
    double medianCpu() const;
    // "min..max" of the runs' wall times.
    std::string range() const;
};

double median(std::vector<double> values);

// How fast a case ran against another, round by round: the other's time over its time, so above
// 1 is faster. Runs of one round follow each other within seconds, so a busy spell of the machine
// tends to fall on both; the median of the rounds is the figure.
double pairedSpeed(const Series& of, const Series& against);

// Round after round of every case, so that a slow patch of the machine falls on all; a series a
// case. On a failed run, says which on stderr and gives nothing.
std::optional<std::vector<Series>> runRounds(const DriverOptions& options,
                                             const std::vector<RunCase>& cases);

}  // namespace benchdriver
