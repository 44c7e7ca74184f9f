#pragma once

#include <functional>
#include <string>

#include "gameserver/config/ServerSettings.h"

namespace gameserver {

// What the program is asked to do, after the configuration file, the environment and the
// command line have been merged (the command line wins, then the environment, then the file).
struct ServerInvocation {
    enum class Action { Run, CheckConfig, Exit };
    Action action = Action::Run;
    int exitCode = 0;
    // Help text, the checked configuration, or the error that stops the program.
    std::string message;
    ServerSettings settings;
};

class ServerCommandLine {
public:
    using Environment = std::function<const char*(const char*)>;

    static ServerInvocation parse(int argc, const char* const* argv,
                                  const Environment& environment);
    // "sqlite://" + the XDG data directory's gravelurk-server/gravelurk.db.
    static std::string defaultDatabase(const Environment& environment);
};

}  // namespace gameserver
