/*
 * Carries one measurement between two processes. runPinned builds a shell command that starts this
 * same program with --run, and runChild in that process runs the named runner and prints the lines
 * runPinned reads back. The line prefixes and the exit status are the whole agreement between
 * them, so a change on one side needs the same change on the other.
 */
#include "bench/common/ChildRuns.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench/common/SdlBackend.h"

namespace benchdriver {

// Expects two words in child; at() throws on fewer. Exit status 2 means a bad name, 1 a run that
// failed, 0 a full report.
int runChild(const std::vector<std::string>& child, const std::map<std::string, Runner>& runners) {
    Backend backend = Backend::Software;
    if (!parseBackend(child.at(1), backend)) {
        std::fprintf(stderr, "unknown renderer %s\n", child.at(1).c_str());
        return 2;
    }
    const auto runner = runners.find(child.at(0));
    if (runner == runners.end()) {
        std::fprintf(stderr, "unknown runner %s\n", child.at(0).c_str());
        return 2;
    }
    const RunResult result = runner->second(backend);
    if (!result.ok) {
        // Goes to stdout, since popen hands the driver only that stream.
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
        // A single quote cannot stand inside single quotes, so it closes them, adds an escaped
        // quote and opens them again: it's becomes 'it'\''s'.
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

RunResult runPinned(const std::string& cpus, const std::string& runner, Backend backend,
                    const std::string& arguments) {
    // The link is resolved here because in the command /proc/self would mean the process that
    // opens it.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string command;
    if (backend == Backend::OpenGl) {
        command = "env LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe ";
    }
    command += "taskset -c " + quoted(cpus) + " " + quoted(self) + " --run " + quoted(runner) +
               " " + backendName(backend) + " " + arguments;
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
        // The offsets are the prefix lengths: "ms 4.25" is read from its fourth character. Lines
        // with other prefixes are passed over.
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
    // A clean exit alone is not enough: without an "ms" line there is no time to report.
    result.ok = status == 0 && sawTime;
    if (!result.ok && result.info.empty()) {
        result.info = "the run failed: " + command;
    }
    return result;
}

}  // namespace benchdriver
