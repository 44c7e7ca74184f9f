/*
 * Finds the program's resource folder from where the program itself lies, and checks that a folder
 * holds the needed files.
 */
#include "app/InstallLayout.h"

#include <filesystem>
#include <system_error>

namespace gravelurk {

// Two steps up from the program: /opt/g/bin/gravelurk gives /opt/g/share/gravelurk/Resources.
std::string defaultResourceDir(const std::string& programPath, const std::string& buildDefault) {
    if (!programPath.empty()) {
        const std::filesystem::path installed =
            std::filesystem::path(programPath).parent_path().parent_path() / "share" / "gravelurk" /
            "Resources";
        // With an error code the lookup doesn't throw; a failure counts as no folder, and the
        // build's default is used.
        std::error_code failure;
        if (std::filesystem::is_directory(installed, failure)) {
            return installed.lexically_normal().string();
        }
    }
    return buildDefault;
}

std::string runningProgramPath() {
    std::error_code failure;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failure);
    return failure ? std::string() : self.string();
}

std::string missingResource(const std::string& folder) {
    // The order of kResourceLandmarks decides which missing file is named.
    for (const char* landmark : kResourceLandmarks) {
        std::error_code failure;
        if (!std::filesystem::is_regular_file(std::filesystem::path(folder) / landmark, failure)) {
            return landmark;
        }
    }
    return {};
}

}  // namespace gravelurk
