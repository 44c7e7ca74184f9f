#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "GameClient.h"
#include "ServerProcess.h"
#include "TestDatabase.h"

namespace {

class ServerProcessTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        database_ = std::make_unique<TestDatabase>(GetParam());
        if (database_->address().empty()) {
            GTEST_SKIP() << "GRAVELURK_TEST_POSTGRES names no cluster (tools/test.sh starts one)";
        }
    }
    std::unique_ptr<ServerProcess> launch(const std::string& logName) {
        auto process = std::make_unique<ServerProcess>(
            std::vector<std::string>{"--listen", "127.0.0.1:0", "--database", database_->address()},
            database_->folder() + "/" + logName);
        port_ = process->waitForPort(30);
        return process;
    }
    std::unique_ptr<TestDatabase> database_;
    unsigned short port_ = 0;
};

TEST_P(ServerProcessTest, SigkillDuringLoadLosesNoAcknowledgedWrite) {
    auto server = launch("first.log");
    ASSERT_NE(port_, 0) << server->log();
    // Writers log new devices in until the server dies under them; every login it answered
    // is an account that must still be there after a restart.
    std::mutex mutex;
    std::vector<std::pair<std::string, std::uint32_t>> acknowledged;
    std::atomic<bool> killed{false};
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w) {
        writers.emplace_back([&, w] {
            GameClient client(port_);
            for (int i = 0; !killed.load(); ++i) {
                std::string device = "w" + std::to_string(w) + "-" + std::to_string(i);
                Player player = client.login(device);
                if (player.uid == 0) {
                    continue;
                }
                std::lock_guard lock(mutex);
                acknowledged.emplace_back(device, player.uid);
            }
        });
    }
    while (true) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::lock_guard lock(mutex);
        if (acknowledged.size() >= 200) {
            break;
        }
    }
    server->signal(SIGKILL);
    EXPECT_EQ(server->waitForExit(10), 128 + SIGKILL);
    killed = true;
    for (std::thread& writer : writers) {
        writer.join();
    }

    auto restarted = launch("second.log");
    ASSERT_NE(port_, 0) << restarted->log();
    GameClient client(port_);
    for (const auto& [device, uid] : acknowledged) {
        ASSERT_EQ(client.login(device).uid, uid) << device;
    }
    restarted->signal(SIGTERM);
    EXPECT_EQ(restarted->waitForExit(20), 0);
}

TEST_P(ServerProcessTest, SigtermStopsCleanlyAndTheLogHoldsNoSecrets) {
    auto server = launch("server.log");
    ASSERT_NE(port_, 0) << server->log();
    GameClient client(port_);
    Player player = client.login("device-a", "A");
    ASSERT_NE(player.uid, 0u);
    const std::string secrets[] = {player.session, "ACCESS-TOKEN-SECRET", "PUSH-TOKEN-SECRET"};
    client.call(
        "/friend/bind/facebook/v1.0", player,
        "facebookuid=77&accesstoken=ACCESS-TOKEN-SECRET&expirationdate=0&fbuids=[1,x]&nickname=A");
    client.call("/user/iospush/create/v1.0", player, "token=PUSH-TOKEN-SECRET&deviceid=device-a");
    client.call("/user/iospush/create/v1.0", {player.uid, "bad", ""}, "token=PUSH-TOKEN-SECRET");
    client.call("/friend/givelife/list/v1.0", {player.uid, player.session + "x", ""});

    server->signal(SIGTERM);
    EXPECT_EQ(server->waitForExit(20), 0);
    std::string log = server->log();
    EXPECT_NE(log.find("\"event\":\"stopped\""), std::string::npos) << log;
    EXPECT_NE(log.find("request_refused"), std::string::npos) << log;
    for (const std::string& secret : secrets) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in\n" << log;
    }
}

// Two servers started at once on one fresh database: both bring the schema up without tripping
// over each other, a session from one is good on the other, and gifts raced for through both
// are granted once.
TEST_P(ServerProcessTest, TwoServersShareOneDatabase) {
    std::vector<std::string> arguments{"--listen", "127.0.0.1:0", "--database",
                                       database_->address()};
    ServerProcess first(arguments, database_->folder() + "/first.log");
    ServerProcess second(arguments, database_->folder() + "/second.log");
    unsigned short ports[] = {first.waitForPort(30), second.waitForPort(30)};
    ASSERT_NE(ports[0], 0) << first.log();
    ASSERT_NE(ports[1], 0) << second.log();

    GameClient one(ports[0]);
    GameClient two(ports[1]);
    Player receiver = one.login("device-r", "R");
    Player giver = two.login("device-g", "G");
    auto bind = [](GameClient& client, const Player& player, int facebookUid, int friendUid) {
        return client
            .call("/friend/bind/facebook/v1.0", player,
                  "facebookuid=" + std::to_string(facebookUid) +
                      "&accesstoken=t&expirationdate=0.000000&fbuids=[" +
                      std::to_string(friendUid) + "]&nickname=N")
            .status();
    };
    ASSERT_EQ(bind(two, receiver, 71, 72), 1);
    ASSERT_EQ(bind(one, giver, 72, 71), 1);
    ASSERT_EQ(two.call("/friend/asklife/v1.0", receiver, "fbuids=[72]").status(), 1);
    ASSERT_EQ(
        one.call("/friend/givelife/v1.0", giver, "fuids=[" + std::to_string(receiver.uid) + "]\n")
            .status(),
        1);

    std::atomic<int> granted{0};
    std::atomic<int> answered{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < 20; ++i) {
        clients.emplace_back([&, port = ports[i % 2]] {
            GameClient client(port);
            Reply reply = client.call("/friend/givelife/accept/v1.0", receiver,
                                      "fuids=[" + std::to_string(giver.uid) + "]\n");
            answered += reply.status();
            granted += reply.json["SUCCESS"].asInt();
        });
    }
    for (std::thread& client : clients) {
        client.join();
    }
    EXPECT_EQ(answered.load(), 20);
    EXPECT_EQ(granted.load(), 1);
    first.signal(SIGTERM);
    second.signal(SIGTERM);
    EXPECT_EQ(first.waitForExit(20), 0);
    EXPECT_EQ(second.waitForExit(20), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, ServerProcessTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

TEST(ServerCommandLineTest, HelpCheckConfigAndBadSettings) {
    TestDatabase scratch("sqlite");
    std::string output;
    EXPECT_EQ(ServerProcess::run({"--help"}, output), 0);
    EXPECT_NE(output.find("--database"), std::string::npos) << output;
    EXPECT_NE(output.find("--check-config"), std::string::npos);

    std::string config = scratch.folder() + "/server.toml";
    std::ofstream(config) << "[lives]\nseconds_per_life = 900\n[offer_wall]\nrate_percent = 40\n"
                             "[server]\ndatabase = \"postgresql://game:hunter2@db.example/game\"\n";
    setenv("GRAVELURK_LIVES_MAX_ASKS_PER_DAY", "7", 1);
    output.clear();
    EXPECT_EQ(ServerProcess::run({"--config", config, "--check-config", "--listen", "0.0.0.0:9000"},
                                 output),
              0)
        << output;
    EXPECT_NE(output.find("seconds_per_life = 900"), std::string::npos) << output;
    EXPECT_NE(output.find("rate_percent = 40"), std::string::npos);
    EXPECT_NE(output.find("max_asks_per_day = 7"), std::string::npos);
    EXPECT_NE(output.find("listen = '0.0.0.0:9000'"), std::string::npos);
    EXPECT_EQ(output.find("hunter2"), std::string::npos) << output;
    unsetenv("GRAVELURK_LIVES_MAX_ASKS_PER_DAY");

    const std::pair<const char*, const char*> bad[] = {
        {"[lives]\nseconds_per_lif = 900\n", "unknown setting lives.seconds_per_lif"},
        {"[lives]\nseconds_per_life = \"soon\"\n", "wrong type for lives.seconds_per_life"},
        {"[lives]\nseconds_per_life = 0\n", "lives.seconds_per_life must be between"},
        {"[lives\n", "server.toml:1"},
    };
    for (const auto& [text, message] : bad) {
        std::ofstream(config) << text;
        output.clear();
        EXPECT_EQ(ServerProcess::run({"--config", config, "--check-config"}, output), 2) << text;
        EXPECT_NE(output.find(message), std::string::npos) << output;
    }
    output.clear();
    EXPECT_NE(ServerProcess::run(
                  {"--listen", "nowhere", "--database", "sqlite://" + scratch.folder() + "/x.db"},
                  output),
              0);
    EXPECT_NE(output.find("HOST:PORT"), std::string::npos) << output;
}

}  // namespace
