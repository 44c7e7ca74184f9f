/*
 * Keeps the two base directories as process-wide strings and does whole-file binary input and
 * output. Both setters normalise their path to end in a slash, which lets callers append a name
 * directly. The writable directory is worked out lazily when none has been set.
 */
#include "support/files/SHFiles.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// An empty path stays empty; adding a slash would turn the working directory into the root.
std::string withSlash(std::string directory) {
    if (!directory.empty() && directory.back() != '/') {
        directory.push_back('/');
    }
    return directory;
}

std::string defaultWritableDirectory() {
    // A relative XDG_DATA_HOME is passed over in favour of HOME. The value /data gives
    // /data/gravelurk/.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
        return withSlash(data) + "gravelurk/";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return withSlash(home) + ".local/share/gravelurk/";
    }
    return withSlash(std::filesystem::temp_directory_path().string()) + "gravelurk/";
}

// A local static is built on first call, so it is ready even for callers that run during static
// initialisation.
std::string& resourceDirectory() {
    static std::string directory;
    return directory;
}

std::string& writableDirectory() {
    static std::string directory;
    return directory;
}

}  // namespace

const std::string& SHFiles::getResourceDirectory() {
    return resourceDirectory();
}

void SHFiles::setResourceDirectory(std::string directory) {
    resourceDirectory() = withSlash(std::move(directory));
}

std::string SHFiles::fullPathForResource(std::string_view name) {
    if (!name.empty() && name.front() == '/') {
        return std::string(name);
    }
    return resourceDirectory() + std::string(name);
}

const std::string& SHFiles::getWritableDirectory() {
    std::string& directory = writableDirectory();
    if (directory.empty()) {
        directory = defaultWritableDirectory();
        // A folder that cannot be created raises nothing here; it shows up later when
        // writeWholeFile returns false.
        std::error_code ignored;
        std::filesystem::create_directories(directory, ignored);
    }
    return directory;
}

void SHFiles::setWritableDirectory(std::string directory) {
    // Setting an empty path leaves the string empty, so the next getWritableDirectory chooses the
    // default.
    writableDirectory() = withSlash(std::move(directory));
    std::error_code ignored;
    std::filesystem::create_directories(writableDirectory(), ignored);
}

std::optional<std::string> SHFiles::readWholeFile(const std::string& path) {
    const File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return std::nullopt;
    }
    std::string bytes;
    char buffer[16384];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        bytes.append(buffer, count);
    }
    // A folder opens on Linux but fails at the first read.
    if (std::ferror(file.get())) {
        return std::nullopt;
    }
    // An empty file gives an empty string, which is distinct from nullopt.
    return bytes;
}

bool SHFiles::writeWholeFile(const std::string& path, std::string_view bytes) {
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // Closing flushes buffered bytes and can itself fail, for example on a full disk, so its
    // result counts. It stands first so that it runs even after a short write, and release keeps
    // FileCloser from closing the file twice.
    return std::fclose(file.release()) == 0 && written;
}
