#include "ServerUnderTest.h"

#include <fstream>
#include <sstream>

ServerUnderTest::ServerUnderTest(const std::string& backend, const Adjust& adjust)
    : database_(backend), logFile_(std::tmpfile()) {
    if (!backendAvailable()) {
        return;
    }
    gameserver::ServerSettings settings;
    settings.listen = "127.0.0.1:0";
    settings.database = database_.address();
    settings.workerThreads = 4;
    // More than one thread on the sockets, as a busy server runs, so races between them show.
    settings.ioThreads = 2;
    settings.shutdownGraceSeconds = 5;
    if (adjust) {
        adjust(settings);
    }
    log_ = std::make_unique<gameserver::EventLog>(logFile_);
    app_ = std::make_unique<gameserver::ServerApp>(settings, *log_);
    startError_ = app_->start();
}

ServerUnderTest::~ServerUnderTest() {
    stop();
    std::fclose(logFile_);
}

void ServerUnderTest::stop() {
    app_.reset();
}

std::string ServerUnderTest::logText() const {
    std::fflush(logFile_);
    std::rewind(logFile_);
    std::string text;
    char chunk[4096];
    std::size_t read;
    while ((read = std::fread(chunk, 1, sizeof chunk, logFile_)) > 0) {
        text.append(chunk, read);
    }
    std::fseek(logFile_, 0, SEEK_END);
    return text;
}

void BackendTest::startServer(const ServerUnderTest::Adjust& adjust) {
    client_.reset();
    server_.reset();
    server_ = std::make_unique<ServerUnderTest>(GetParam(), adjust);
    if (!server_->backendAvailable()) {
        GTEST_SKIP() << "GRAVELURK_TEST_POSTGRES names no cluster (tools/test.sh starts one)";
    }
    ASSERT_EQ(server_->startError(), "");
    client_ = std::make_unique<GameClient>(server_->port());
}

Reply BackendTest::bind(const Player& player, std::uint64_t facebookUid,
                        const std::string& friends) {
    return client_->call("/friend/bind/facebook/v1.0", player,
                         "facebookuid=" + std::to_string(facebookUid) + "&accesstoken=token-of-" +
                             std::to_string(facebookUid) +
                             "&expirationdate=1400000000.500000&fbuids=" + friends +
                             "&nickname=" + player.nickname);
}

void BackendTest::linkAndAsk(const Player& asker, std::uint64_t askerFacebook,
                             const Player& friendPlayer, std::uint64_t friendFacebook) {
    ASSERT_EQ(bind(asker, askerFacebook, "[" + std::to_string(friendFacebook) + "]").status(), 1);
    ASSERT_EQ(
        bind(friendPlayer, friendFacebook, "[" + std::to_string(askerFacebook) + "]").status(), 1);
    ASSERT_EQ(
        client_
            ->call("/friend/asklife/v1.0", asker, "fbuids=[" + std::to_string(friendFacebook) + "]")
            .status(),
        1);
}

std::string backendName(const ::testing::TestParamInfo<std::string>& info) {
    return info.param;
}
