#pragma once

#include <string>

namespace benchdriver {

// A folder of the run's own under the system's temporary folder, removed with everything in it
// when the object goes: runs side by side never share one, and none writes where a player's
// settings are.
class ScratchFolder {
public:
    // Throws std::runtime_error when no folder can be made.
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace benchdriver
