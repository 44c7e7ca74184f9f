#pragma once

#include <functional>
#include <string>

#include "gameserver/config/ServerSettings.h"

namespace gameserver {

// Reads settings from a TOML file and from GRAVELURK_<SECTION>_<KEY> environment variables.
// Both go through one table of known keys, so the file, the environment and the printed
// configuration can never disagree about a name.
class SettingsLoader {
public:
    using Environment = std::function<const char*(const char*)>;

    // Empty on success, else a message naming the file, line and key at fault. Unknown keys and
    // values of the wrong type are errors: a typo must not silently fall back to a default.
    static std::string readFile(const std::string& path, ServerSettings& settings);
    static std::string readEnvironment(const Environment& lookup, ServerSettings& settings);
    // A range check of every value; empty when all are usable.
    static std::string validate(const ServerSettings& settings);
    // The effective settings as TOML, for --check-config; a database password shows as "***".
    static std::string describe(const ServerSettings& settings);
};

}  // namespace gameserver
