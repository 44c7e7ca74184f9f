/*
 * Checks the folders from the command line, then hands the settings to the file utilities, the
 * bridge and the network wrapper. Both folder checks come before the first setting is changed, so
 * a refusal leaves those three as they were.
 */
#include "app/StartupSettings.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "bridge/DDBridge.h"
#include "bridge/desktop/DDDesktopBackend.h"
#include "engine/core/FileUtils.h"
#include "server/net/BKNetWrapper.h"

namespace gravelurk {

bool applyStartupSettings(const CommandLine& options, const std::string& defaultResources,
                          std::string& error) {
    // Without this the game would start and stop again on the first picture it cannot find.
    if (!options.resourceDir.empty() && !std::filesystem::is_directory(options.resourceDir)) {
        error = "the resource folder " + options.resourceDir + " is not a folder";
        return false;
    }
    if (!options.dataDir.empty()) {
        std::error_code failure;
        // A folder that already exists is no error here.
        std::filesystem::create_directories(options.dataDir, failure);
        if (failure) {
            error = "cannot create the data folder " + options.dataDir + ": " + failure.message();
            return false;
        }
        // Creating files in a folder takes the right to search it as well as to write to it.
        if (access(options.dataDir.c_str(), W_OK | X_OK) != 0) {
            error = "the data folder " + options.dataDir + " is not a writable folder";
            return false;
        }
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({options.resourceDir.empty() ? defaultResources : options.resourceDir});
    files->setWritablePath(options.dataDir);
    DDDesktopBackend::Settings platform;
    platform.profilePath = options.profilePath;
    platform.languageOverride = options.language;
    // Read back from the file utilities, so it must follow setWritablePath() for both to name the
    // same folder.
    platform.devicePaths.playerFolder = files->getWritablePath();
    DDBridge::setBackend(std::make_unique<DDDesktopBackend>(std::move(platform)));
    // Without an address the wrapper keeps the base URL it has.
    if (!options.serverURL.empty()) {
        BKNetWrapper::setBaseURL(options.serverURL);
    }
    return true;
}

}  // namespace gravelurk
