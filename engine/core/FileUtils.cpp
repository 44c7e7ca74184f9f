/*
 * Turns file names into paths and reads the files behind them. Lookups go through resolve, which
 * is silent and gives "" on a miss; fullPathForFilename adds the report, and readWhole builds the
 * text and byte readers on it. isContainedName is the shared test that keeps relative names inside
 * a folder. Settings live in one instance made on first use, so a pointer from getInstance must
 * not be kept across destroyInstance.
 */
#include "engine/core/FileUtils.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/base/Log.h"
#include "engine/core/MessageBox.h"

#ifndef GRAVELURK_RESOURCES_DIR
#error "GRAVELURK_RESOURCES_DIR must name the built resources folder"
#endif

namespace engine {
namespace {

// A function-local static is ready even if another file's static initialiser asks for the instance
// first.
std::unique_ptr<FileUtils>& instance() {
    static std::unique_ptr<FileUtils> fileUtils;
    return fileUtils;
}

// An empty path stays empty: a lone "/" would mean the filesystem root, and getWritablePath takes
// an empty writablePath_ as the sign to use the default.
std::string withTrailingSlash(std::string path) {
    if (!path.empty() && path.back() != '/') {
        path.push_back('/');
    }
    return path;
}

// stat follows symbolic links, so a link to a file counts, while folders and devices do not.
bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string desktopDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules ignore a relative value.
    if (xdg && xdg[0] == '/') {
        return withTrailingSlash(xdg) + "gravelurk/";
    }
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') {
        return withTrailingSlash(home) + ".local/share/gravelurk/";
    }
    return withTrailingSlash(std::filesystem::temp_directory_path().string()) + "gravelurk/";
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    if (!instance()) {
        // The constructor is private, so std::make_unique could not call it.
        instance().reset(new FileUtils());
    }
    return instance().get();
}

void FileUtils::destroyInstance() {
    instance().reset();
}

std::string FileUtils::getDefaultResourceRoot() {
    return withTrailingSlash(GRAVELURK_RESOURCES_DIR);
}

FileUtils::FileUtils() : searchPaths_{getDefaultResourceRoot()} {}

// paths must not be the reference that getSearchPaths returns, because clear would empty it before
// the loop. A list without a non-empty entry leaves no folder to search.
void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const std::string& path : paths) {
        addSearchPath(path);
    }
}

void FileUtils::addSearchPath(const std::string& path) {
    if (!path.empty()) {
        searchPaths_.push_back(withTrailingSlash(path));
    }
}

// Compares whole parts between slashes, so "a..b" passes, while "fx/../a.png" is refused even
// though it would end up inside. A NUL is refused because C file calls stop at it and would open a
// different name from the one checked.
bool FileUtils::isContainedName(const std::string& name) {
    if (name.empty() || isAbsolutePath(name) || name.find('\0') != std::string::npos) {
        return false;
    }
    std::size_t start = 0;
    // The bound includes name.size() so that the last part is tested too: in "fx/.." the second
    // round starts at 3 and finds "..".
    while (start <= name.size()) {
        const std::size_t slash = std::min(name.find('/', start), name.size());
        if (name.compare(start, slash - start, "..") == 0) {
            return false;
        }
        start = slash + 1;
    }
    return true;
}

std::string FileUtils::nameFromDataFile(const std::string& name, const std::string& origin) {
    // Tools on Windows write drive letters and backslashes.
    const bool windowsPath =
        name.find('\\') != std::string::npos || (name.size() > 1 && name[1] == ':');
    // A backslash is an ordinary character to isContainedName, so "C:\art\hero.png" would pass it;
    // windowsPath sends such names on to be cut down to "hero.png". An empty name comes back
    // without a log line.
    if (name.empty() || (isContainedName(name) && !windowsPath)) {
        return name;
    }
    // Without any separator, npos + 1 wraps to 0 and base is the whole name.
    const std::string base = name.substr(name.find_last_of("/\\") + 1);
    // Fails for a name ending in a separator, which leaves an empty base, and for one ending in
    // "..".
    if (!isContainedName(base)) {
        logError(origin + ": file name \"" + name + "\" refused, it leaves the resources");
        return {};
    }
    logWarning(origin + ": file name \"" + name + "\" leaves the resources; looking for " + base +
               " instead");
    return base;
}

// Full paths are normalised so that one file always gives one path, which caches key by.
std::string FileUtils::resolve(const std::string& name) const {
    if (name.empty() || name.find('\0') != std::string::npos) {
        return {};
    }
    if (isAbsolutePath(name)) {
        return isRegularFile(name) ? std::filesystem::path(name).lexically_normal().string()
                                   : std::string();
    }
    if (!isContainedName(name)) {
        return {};
    }
    // The first folder holding the file wins, so earlier search paths override later ones.
    for (const std::string& folder : searchPaths_) {
        const std::string candidate = folder + name;
        if (isRegularFile(candidate)) {
            return std::filesystem::absolute(candidate).lexically_normal().string();
        }
    }
    return {};
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
    std::string path = resolve(name);
    if (path.empty()) {
        // resolve gives the same "" for every failure, so the reason is worked out again from the
        // name.
        reportMissing(name, isAbsolutePath(name)    ? "no such file"
                            : isContainedName(name) ? "not in any of the search paths"
                                                    : "the name leaves the search paths");
    }
    return path;
}

std::string FileUtils::fullPathForUntrustedName(const std::string& name) {
    if (!isContainedName(name)) {
        // Logged directly instead of through reportMissing, so a refused name never raises the
        // message box.
        logError("file \"" + name + "\" refused: only names inside the resources are allowed");
        return {};
    }
    return fullPathForFilename(name);
}

bool FileUtils::isFileExist(const std::string& name) {
    return !resolve(name).empty();
}

void FileUtils::reportMissing(const std::string& name, const std::string& reason) {
    logWarning("file \"" + name + "\": " + reason);
    if (popupNotify_) {
        showMessageBox("The file \"" + name + "\" could not be loaded.", "File missing");
    }
}

// Appends to out, so callers pass an empty string.
bool FileUtils::readWhole(const std::string& name, std::string& out) {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) {
        return false;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) {
        // errno still belongs to fopen here; a call placed in between could overwrite it.
        reportMissing(name, std::strerror(errno));
        return false;
    }
    char buffer[64 * 1024];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        out.append(buffer, got);
    }
    // fread returns 0 both at the end and on an error, and only ferror tells them apart. Clearing
    // out keeps a partly read file from passing as a whole one.
    if (std::ferror(file.get())) {
        out.clear();
        reportMissing(name, "read error");
        return false;
    }
    return true;
}

// The result of readWhole is dropped: a caller sees an empty string for a failed read and for an
// empty file alike.
std::string FileUtils::getStringFromFile(const std::string& name) {
    std::string text;
    readWhole(name, text);
    return text;
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& name) {
    std::string bytes;
    readWhole(name, bytes);
    return {bytes.begin(), bytes.end()};
}

std::string FileUtils::getWritablePath() {
    const std::string path = writablePath_.empty() ? desktopDataDirectory() : writablePath_;
    std::error_code error;
    // An existing folder is not an error. After a real failure the path is still returned, so
    // callers meet the problem when they write.
    std::filesystem::create_directories(path, error);
    if (error) {
        logError("cannot create the writable directory " + path + ": " + error.message());
    }
    return path;
}

void FileUtils::setWritablePath(const std::string& path) {
    // A relative folder is fixed against the working directory now: what is written there is
    // read back by its full path, never looked for along the resource search paths.
    std::error_code error;
    const std::filesystem::path absolute = path.empty() || isAbsolutePath(path)
                                               ? std::filesystem::path(path)
                                               : std::filesystem::absolute(path, error);
    writablePath_ = withTrailingSlash(error ? path : absolute.lexically_normal().string());
}

}  // namespace engine
