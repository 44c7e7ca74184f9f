#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/common/RunResult.h"

namespace benchdriver {

// Each measured run is a process of its own, the benchmark started again with
// `--run RUNNER BACKEND`: it draws and writes what it measured as lines the driver reads,
// "ms <wall>", "cpu <cpu>" and "info <text>", or "error <reason>".
using Runner = std::function<RunResult(Backend)>;

// A runner that draws with settings on the backend the child was started with.
template <typename Settings>
Runner runnerFor(Settings& settings, RunResult (*run)(const Settings&)) {
    return [&settings, run](Backend backend) {
        settings.backend = backend;
        return run(settings);
    };
}

// The child's side: runs the runner and backend named by child (the two words after --run) and
// writes its report; returns the process's exit status.
int runChild(const std::vector<std::string>& child, const std::map<std::string, Runner>& runners);

// The driver's side: starts this program as `--run RUNNER BACKEND ARGUMENTS`, pinned with taskset
// to cpus and on llvmpipe for OpenGL, and reads its report; not ok, with the reason, on failure.
// arguments are passed to the shell as they stand: quote what may hold spaces.
RunResult runPinned(const std::string& cpus, const std::string& runner, Backend backend,
                    const std::string& arguments);

// text as one word for the shell.
std::string quoted(const std::string& text);

}  // namespace benchdriver
