#include "gameserver/config/ServerCommandLine.h"

#include <CLI/CLI.hpp>

#include "gameserver/config/SettingsLoader.h"

namespace gameserver {

std::string ServerCommandLine::defaultDatabase(const Environment& environment) {
    std::string dataHome;
    if (const char* xdg = environment("XDG_DATA_HOME"); xdg && *xdg) {
        dataHome = xdg;
    } else if (const char* home = environment("HOME"); home && *home) {
        dataHome = std::string(home) + "/.local/share";
    } else {
        dataHome = ".";
    }
    return "sqlite://" + dataHome + "/gravelurk-server/gravelurk.db";
}

ServerInvocation ServerCommandLine::parse(int argc, const char* const* argv,
                                          const Environment& environment) {
    ServerInvocation invocation;
    CLI::App app{"gravelurk-server: the Gravelurk game server (accounts, sessions, lives)",
                 "gravelurk-server"};
    std::string configPath;
    std::string listen;
    std::string database;
    bool checkConfig = false;
    app.add_option("--config", configPath, "TOML configuration file")->check(CLI::ExistingFile);
    app.add_flag("--check-config", checkConfig,
                 "Read and check the configuration, print it and exit");
    app.add_option("--listen", listen, "Address to listen on, HOST:PORT (port 0: any free port)");
    app.add_option("--database", database,
                   "sqlite://PATH or postgresql://... (default: a SQLite file in the XDG data "
                   "directory)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        invocation.action = ServerInvocation::Action::Exit;
        invocation.exitCode = error.get_exit_code();
        invocation.message = error.get_exit_code() == 0 ? app.help() : error.what();
        return invocation;
    }

    auto fail = [&invocation](std::string message) {
        invocation.action = ServerInvocation::Action::Exit;
        invocation.exitCode = 2;
        invocation.message = std::move(message);
        return invocation;
    };
    if (!configPath.empty()) {
        if (std::string error = SettingsLoader::readFile(configPath, invocation.settings);
            !error.empty()) {
            return fail(error);
        }
    }
    if (std::string error = SettingsLoader::readEnvironment(environment, invocation.settings);
        !error.empty()) {
        return fail(error);
    }
    if (!listen.empty()) {
        invocation.settings.listen = listen;
    }
    if (!database.empty()) {
        invocation.settings.database = database;
    }
    if (invocation.settings.database.empty()) {
        invocation.settings.database = defaultDatabase(environment);
    }
    if (std::string error = SettingsLoader::validate(invocation.settings); !error.empty()) {
        return fail(error);
    }
    if (checkConfig) {
        invocation.action = ServerInvocation::Action::CheckConfig;
        invocation.message = SettingsLoader::describe(invocation.settings);
    }
    return invocation;
}

}  // namespace gameserver
