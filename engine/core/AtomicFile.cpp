/*
 * Saves a file by writing a temporary one, syncing it, renaming it over the path and then syncing
 * the directory. Each step starts only after the one before succeeded, so the old file stays in
 * place until the rename.
 */
#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Reads errno, so it has to run before close or unlink can change it.
bool fail(const std::string& path, const char* what) {
    logError("cannot save " + path + ": " + what + ": " + std::strerror(errno));
    return false;
}

// One write may take only part of the bytes: if 4096 of 10000 go out, the loop continues with the
// other 5904.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a failure here does not change the result of the save.
// "data/a.txt" gives "data/", and a bare name gives ".".
void syncDirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool AtomicFile::write(const std::string& path, std::string_view bytes, const StepHook& hook) {
    const std::string temporary = temporaryPathFor(path);
    // Truncating clears what an interrupted save may have left behind.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return fail(temporary, "open");
    }
    if (!writeAll(fd, bytes)) {
        fail(temporary, "write");
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    // A stop by the hook leaves the temporary file, unlike the error paths, which unlink it.
    if (hook && !hook(Step::TemporaryWritten)) {
        ::close(fd);
        return false;
    }
    // Has to precede the rename, or a crash could leave the final name on contents that never
    // reached the disk.
    if (::fsync(fd) != 0) {
        fail(temporary, "fsync");
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    ::close(fd);
    if (hook && !hook(Step::TemporarySynced)) {
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        fail(path, "rename");
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectoryOf(path);
    return true;
}

}  // namespace engine
