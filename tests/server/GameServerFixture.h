#pragma once

#include <memory>
#include <string>

#include "ServerClientFixture.h"
#include "TestDevice.h"

class ServerProcess;

// The real gravelurk-server on a SQLite file of the test's own, and the client under test
// pointed at it on a platform the test describes. Each player of a test is a data folder of its
// own, as two installs of the game on two devices would be.
class GameServerFixture : public ServerClientFixture {
protected:
    GameServerFixture();
    ~GameServerFixture() override;
    void SetUp() override;
    void TearDown() override;

    // Starts the server with these TOML settings (empty: its defaults); false if it did not.
    bool startServer(const std::string& settings = "");
    // SIGKILL, then the same file on the same port again: a crash and a restart.
    bool restartServer();
    // Stops the server (SIGTERM) and waits for it to end.
    void stopServer();

    // How many requests the running server has answered on a path, by its own metrics.
    int answered(const std::string& path);

    // The game as it starts on the named player's device: its own data folder, device id and
    // name, and the shared data made afresh from what that folder holds.
    BKDataShare* startGameAs(const std::string& player);

    TestDevice& device() { return *device_; }
    unsigned short port() const { return port_; }

private:
    std::string launchArguments(const std::string& listen);
    bool launch(const std::string& listen);

    TestDevice* device_ = nullptr;
    std::unique_ptr<ServerProcess> server_;
    std::string serverFolder_;
    unsigned short port_ = 0;
    int launches_ = 0;
};
