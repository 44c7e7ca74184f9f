/*
 * Turns the command line and environment into one of three outcomes: print a message and exit with
 * its code, print the result of a configuration check, or run the server until it is signalled.
 */
#include <cstdio>
#include <cstdlib>

#include "gameserver/ServerApp.h"
#include "gameserver/config/ServerCommandLine.h"

int main(int argc, char** argv) {
    using gameserver::ServerInvocation;
    ServerInvocation invocation = gameserver::ServerCommandLine::parse(
        argc, argv, [](const char* name) { return std::getenv(name); });
    switch (invocation.action) {
        case ServerInvocation::Action::Exit:
            std::fprintf(invocation.exitCode == 0 ? stdout : stderr, "%s\n",
                         invocation.message.c_str());
            return invocation.exitCode;
        case ServerInvocation::Action::CheckConfig:
            std::fputs(invocation.message.c_str(), stdout);
            return 0;
        case ServerInvocation::Action::Run:
            break;
    }
    // Declared before the app that is given it, so it is destroyed after it.
    gameserver::EventLog log(stderr);
    gameserver::ServerApp app(invocation.settings, log);
    return app.runUntilSignalled();
}
