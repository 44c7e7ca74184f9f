/*
 * Binds the shared command line to the driver's options and the run's settings. Driver and child
 * parse the same set, so the driver can hand --frames or --warmup on to a child. CLI11 keeps
 * references to the bound fields, which must outlive the parse.
 */
#include "bench/common/DriverOptions.h"

namespace benchdriver {

CLI::Option* addCount(CLI::App& app, const std::string& name, int& value,
                      const std::string& description) {
    return app.add_option(name, value, description)->check(CLI::Range(1, 1000000));
}

void addDriverOptions(CLI::App& app, DriverOptions& options, FrameRunSettings& run,
                      const std::string& roundsOption, const std::string& cpusVariable) {
    addCount(app, roundsOption, options.rounds, "rounds of every run");
    // The command line wins over the environment variable, and that over the constructor's
    // default.
    app.add_option("--cpus", options.cpus, "taskset's CPU list for the runs")
        ->envname(cpusVariable);
    app.add_option("--snapshots", options.snapshotDir,
                   "folder for a PNG of each run's last frame in the first round");
    // Exactly two words, which runChild relies on.
    app.add_option("--run", options.child, "one run in this process: RUNNER software|opengl")
        ->expected(2);
    addCount(app, "--frames", run.measuredFrames, "frames timed in a run");
    addCount(app, "--warmup", run.warmupFrames, "frames drawn before the timed ones");
    app.add_option("--snapshot", run.snapshotPath,
                   "with --run: a PNG of the frame after the timed ones");
}

}  // namespace benchdriver
