/*
 * Starts helper programs and tells whether one can be found. launch() records the pid of each
 * started child in running_, and reapFinished() takes out those that have ended. isAvailable()
 * leaves that list alone and only looks at the file system.
 */
#include "bridge/desktop/DDSpawnLauncher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "engine/base/Log.h"

extern char** environ;

DDSpawnLauncher::~DDSpawnLauncher() {
    reapFinished();
}

bool DDSpawnLauncher::launch(const std::vector<std::string>& arguments) {
    reapFinished();
    if (arguments.empty() || arguments.front().empty()) {
        return false;
    }
    // The pointers borrow the caller's strings, which outlive the spawn call; the list must end
    // with a null.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int failure = posix_spawnp(&child, argv.front(), nullptr, nullptr, argv.data(), environ);
    if (failure != 0) {
        engine::logWarning("cannot start " + arguments.front() + ": " + std::strerror(failure));
        return false;
    }
    running_.push_back(child);
    return true;
}

bool DDSpawnLauncher::isAvailable(const std::string& program) const {
    if (program.empty()) {
        return false;
    }
    if (program.find('/') != std::string::npos) {
        return access(program.c_str(), X_OK) == 0;
    }
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/bin:/bin";
    while (true) {
        const std::size_t colon = folders.find(':');
        // An empty PATH entry means the current directory, as in "/bin::/usr/bin". Without a colon
        // left, substr takes all that remains.
        const std::string_view folder = folders.substr(0, colon);
        const std::filesystem::path candidate =
            std::filesystem::path(folder.empty() ? std::string_view(".") : folder) / program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return true;
        }
        if (colon == std::string_view::npos) {
            return false;
        }
        folders.remove_prefix(colon + 1);
    }
}

void DDSpawnLauncher::reapFinished() {
    std::erase_if(running_, [](pid_t child) {
        int status = 0;
        // 0 means still running. A pid means the child was reaped just now, and -1 that there is
        // no such child to wait for; both drop the entry.
        return waitpid(child, &status, WNOHANG) != 0;
    });
}
