/*
 * Runs the real server as a child process and switches the client between players. A test calls
 * startServer, which writes the settings and goes through launch to get a port and point the
 * client at it; startGameAs then swaps the data folder and device identity. The client's data,
 * preferences and paths are process-wide, so they are destroyed and set again in a fixed order.
 * The database and settings files stay in the server folder, which lets restartServer continue
 * from them.
 */
#include "GameServerFixture.h"

#include <curl/curl.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <vector>

#include "bridge/DDBridge.h"
#include "engine/core/FileUtils.h"
#include "engine/core/UserDefault.h"
#include "support/cache/SHCacheManager.h"
#include "tests/gameserver/ServerProcess.h"

namespace {

// libcurl takes any return value other than the number of bytes offered as a failed write and ends
// the transfer.
std::size_t collect(char* bytes, std::size_t size, std::size_t count, void* text) {
    static_cast<std::string*>(text)->append(bytes, size * count);
    return size * count;
}

// A blocking GET outside the client under test, so that looking does not disturb it.
std::string fetch(const std::string& url) {
    std::string body;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    // Keeps libcurl from using signals for its timeouts, which is unsuitable in a process with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    // Only a failed transfer gives empty text. An HTTP error status still counts as CURLE_OK here,
    // so its body is returned.
    return code == CURLE_OK ? body : std::string();
}

}  // namespace

// Defined here, where ServerProcess is complete, because destroying the unique_ptr to it needs the
// full type.
GameServerFixture::GameServerFixture() = default;
GameServerFixture::~GameServerFixture() = default;

void GameServerFixture::SetUp() {
    ServerClientFixture::SetUp();
    auto device = std::make_unique<TestDevice>();
    // The plain pointer is taken before ownership moves to the bridge, and TearDown clears it once
    // the backend has been replaced.
    device_ = device.get();
    DDBridge::setBackend(std::move(device));
    serverFolder_ = folder() + "server/";
    std::filesystem::create_directories(serverFolder_);
}

void GameServerFixture::TearDown() {
    // The shared data goes first, while the server and the device it may use are still in place.
    BKDataShare::destroyInstance();
    stopServer();
    ServerClientFixture::TearDown();
    DDBridge::setBackend(nullptr);
    device_ = nullptr;
}

bool GameServerFixture::startServer(const std::string& settings) {
    // The temporary stream closes at the end of this statement, so the settings are on disk before
    // the server reads them.
    std::ofstream(serverFolder_ + "server.toml") << settings;
    return launch("127.0.0.1:0");
}

bool GameServerFixture::restartServer() {
    if (!server_) {
        return false;
    }
    server_->signal(SIGKILL);
    // The old process must be gone before the new one can take the same port and open the same
    // database.
    server_->waitForExit(30);
    server_.reset();
    return launch("127.0.0.1:" + std::to_string(port_));
}

void GameServerFixture::stopServer() {
    if (server_) {
        server_->signal(SIGTERM);
        server_->waitForExit(30);
        server_.reset();
    }
}

bool GameServerFixture::launch(const std::string& listen) {
    // The launch number gives each run its own log, so a restart does not overwrite the earlier
    // one.
    const std::string log = serverFolder_ + "server-" + std::to_string(++launches_) + ".log";
    server_ = std::make_unique<ServerProcess>(
        std::vector<std::string>{"--config", serverFolder_ + "server.toml", "--listen", listen,
                                 "--database", "sqlite://" + serverFolder_ + "game.db"},
        log);
    port_ = server_->waitForPort(60);
    if (port_ == 0) {
        ADD_FAILURE() << "gravelurk-server did not start:\n" << server_->log();
        return false;
    }
    BKNetWrapper::setBaseURL("http://127.0.0.1:" + std::to_string(port_) + "/");
    return true;
}

int GameServerFixture::answered(const std::string& path) {
    const std::string metrics = fetch("http://127.0.0.1:" + std::to_string(port_) + "/metrics");
    // Dots are escaped so that they match only themselves: "v1.0" becomes "v1\.0" and cannot match
    // "v1x0".
    const std::string escaped = std::regex_replace(path, std::regex("\\."), "\\.");
    const std::regex line("gravelurk_requests_total\\{path=\"" + escaped + "\"\\} ([0-9]+)");
    std::smatch match;
    // -1 means that no such line was found, also when the metrics could not be fetched, and so
    // differs from a count of 0.
    return std::regex_search(metrics, match, line) ? std::stoi(match[1]) : -1;
}

BKDataShare* GameServerFixture::startGameAs(const std::string& player) {
    // Both singletons are dropped before the paths change, so that their next use starts from the
    // new folder. A player started a second time gets the same folder, with whatever was saved
    // there.
    BKDataShare::destroyInstance();
    engine::UserDefault::destroyInstance();
    const std::string data = folder() + "players/" + player + "/";
    std::filesystem::create_directories(data);
    engine::FileUtils::getInstance()->setWritablePath(data);
    SHSupports::SHCacheManager::shareManager()->setCachePath(data);
    device_->deviceId = "device-" + player;
    device_->name = player + "'s phone";
    return BKDataShare::shareData();
}
