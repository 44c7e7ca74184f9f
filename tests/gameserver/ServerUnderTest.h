#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "GameClient.h"
#include "TestDatabase.h"
#include "gameserver/ServerApp.h"

// The real server in this process, on 127.0.0.1 and a port the system picks, over a database of
// its own; its log is kept for the test to read.
class ServerUnderTest {
public:
    using Adjust = std::function<void(gameserver::ServerSettings&)>;

    ServerUnderTest(const std::string& backend, const Adjust& adjust = {});
    ~ServerUnderTest();

    // Empty when the server runs; else why not.
    const std::string& startError() const { return startError_; }
    bool backendAvailable() const { return !database_.address().empty(); }
    unsigned short port() const { return app_ ? app_->port() : 0; }
    std::string logText() const;
    TestDatabase& database() { return database_; }
    void stop();

private:
    TestDatabase database_;
    std::FILE* logFile_;
    std::unique_ptr<gameserver::EventLog> log_;
    std::unique_ptr<gameserver::ServerApp> app_;
    std::string startError_;
};

// A test run once for each back end: "sqlite" always, "postgresql" where GRAVELURK_TEST_POSTGRES
// names a cluster (tools/test.sh starts one).
class BackendTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { startServer({}); }
    void startServer(const ServerUnderTest::Adjust& adjust);

    // Binds player to Facebook uid facebookUid with the given friend list ("[1,2]").
    Reply bind(const Player& player, std::uint64_t facebookUid, const std::string& friends);
    // Two players linked as Facebook friends, a asking b for a life.
    void linkAndAsk(const Player& asker, std::uint64_t askerFacebook, const Player& friendPlayer,
                    std::uint64_t friendFacebook);

    std::unique_ptr<ServerUnderTest> server_;
    std::unique_ptr<GameClient> client_;
};

std::string backendName(const ::testing::TestParamInfo<std::string>& info);
