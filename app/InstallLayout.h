#pragma once

#include <string>

namespace gravelurk {

// Where the game's files are when no folder is named on the command line: beside the program
// as the install lays it out (bin/gravelurk with share/gravelurk/Resources), so an installed
// or unpacked copy runs from wherever it was put; otherwise the build's resource folder.
std::string defaultResourceDir(const std::string& programPath, const std::string& buildDefault);
// The path of the running program; empty when the system does not say.
std::string runningProgramPath();

// The files a resource folder must hold for the game to start, relative to it.
inline constexpr const char* kResourceLandmarks[] = {
    "weapon_rating.plist", "L_1_1.plist", "en.string", "bg.png", "LiberationSans-Regular.ttf"};
// Empty when every landmark is there; else the first one missing.
std::string missingResource(const std::string& folder);

}  // namespace gravelurk
