/*
 * Runs all cases once per round and reduces the times to medians. Entry i of a case's series
 * belongs to round i, and pairedSpeed depends on that to compare runs made close together.
 */
#include "bench/common/Rounds.h"

#include <algorithm>
#include <cstdio>

#include "bench/common/ChildRuns.h"

namespace benchdriver {

// Sorts its own copy, so the caller's round order survives. Needs at least one value: {3, 1, 2}
// gives 2, and {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

double Series::medianWall() const {
    return median(wall);
}

double Series::medianCpu() const {
    return median(cpu);
}

std::string Series::range() const {
    const auto [low, high] = std::minmax_element(wall.begin(), wall.end());
    char text[64];
    std::snprintf(text, sizeof text, "%.2f..%.2f", *low, *high);
    return text;
}

double pairedSpeed(const Series& of, const Series& against) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < of.wall.size(); ++i) {
        // Times of 2 and 2 against 4 and 6 give ratios 2 and 3, so a speed of 2.5. against needs
        // at least as many rounds as of.
        ratios.push_back(against.wall[i] / of.wall[i]);
    }
    return median(ratios);
}

std::optional<std::vector<Series>> runRounds(const DriverOptions& options,
                                             const std::vector<RunCase>& cases) {
    std::vector<Series> series(cases.size());
    for (int round = 0; round < options.rounds; ++round) {
        for (std::size_t c = 0; c < cases.size(); ++c) {
            const RunCase& run = cases[c];
            std::string arguments = run.arguments;
            if (round == 0 && !options.snapshotDir.empty()) {
                arguments += " --snapshot " + quoted(options.snapshotDir + "/" + run.snapshotName);
            }
            const RunResult result = runPinned(options.cpus, run.runner, run.backend, arguments);
            if (!result.ok) {
                std::fprintf(stderr, "%s: %s\n", run.label.c_str(), result.info.c_str());
                // One failed run drops the earlier rounds too, so every returned series is
                // complete.
                return std::nullopt;
            }
            series[c].wall.push_back(result.millisecondsPerFrame);
            series[c].cpu.push_back(result.cpuMillisecondsPerFrame);
            series[c].info = result.info;
        }
    }
    return series;
}

}  // namespace benchdriver
