/*
 * Looks a file name up in a list of folders, where earlier folders win.
 */
#include "engine/platform/ResourcePath.h"

#include <filesystem>

namespace engine {

std::string findResource(const std::vector<std::string>& folders, const std::string& name) {
    namespace fs = std::filesystem;
    if (name.empty() || fs::path(name).is_absolute()) {
        return name;
    }
    // With an error code, a folder that cannot be read counts as no match instead of throwing.
    std::error_code error;
    for (const std::string& folder : folders) {
        const fs::path candidate = fs::path(folder) / name;
        if (fs::is_regular_file(candidate, error)) {
            return candidate.string();
        }
    }
    return name;
}

}  // namespace engine
