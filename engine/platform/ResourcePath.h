#pragma once

#include <string>
#include <vector>

namespace engine {

// The first of the folders that holds the file, joined with it; the name unchanged when none
// does (an absolute path, or one relative to the working folder).
std::string findResource(const std::vector<std::string>& folders, const std::string& name);

}  // namespace engine
