#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace SHSupports {

// Reads files whose size is not ours to choose (cache entries, downloads, resources named by
// an address) without letting a huge one fill memory on the main thread.
class SHBoundedFile {
public:
    // The whole file; none when it cannot be opened, is not a regular file or holds more than
    // maxBytes, even if it grew while being read.
    static std::optional<std::string> read(const std::string& path, std::size_t maxBytes);
};

}  // namespace SHSupports
