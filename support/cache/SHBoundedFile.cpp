/*
 * Opens the file first, checks the open handle, then reads in chunks while holding the total to
 * the limit.
 */
#include "support/cache/SHBoundedFile.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

namespace SHSupports {

std::optional<std::string> SHBoundedFile::read(const std::string& path, std::size_t maxBytes) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) {
        return std::nullopt;
    }
    struct stat status {};
    // Asking the open descriptor, not the path, ensures that the file checked is the file read.
    if (::fstat(::fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<unsigned long long>(status.st_size) > maxBytes) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    // The size is checked again while reading: the file may have grown since fstat.
    char chunk[16384];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        // Subtracting cannot wrap, because bytes never exceeds maxBytes. With a limit of 20000 and
        // 16384 bytes held, a chunk of 3617 is refused.
        if (got > maxBytes - bytes.size()) {
            return std::nullopt;
        }
        bytes.append(chunk, got);
    }
    // fread returns 0 at the end and on an error alike; this keeps a partial read from passing as
    // the whole file.
    if (std::ferror(file.get())) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace SHSupports
