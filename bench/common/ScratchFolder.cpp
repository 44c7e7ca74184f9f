/*
 * Ties a temporary folder's life to an object.
 */
#include "bench/common/ScratchFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace benchdriver {

ScratchFolder::ScratchFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
    // mkdtemp replaces the X's in pattern itself, so afterwards pattern holds the real name.
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a scratch folder " + pattern + ": " +
                                 std::strerror(errno));
    }
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // The error_code overload reports a failed removal without throwing, as a destructor must not.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace benchdriver
