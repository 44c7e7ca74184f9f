/*
 * Tests the exchange of lives between friends: a player asks, a friend who was asked gives, and
 * the asker accepts the gift. The tests first log players in and bind Facebook ids with friend
 * lists, because asks name Facebook ids while gifts and accepts name game uids. They then check
 * that each step works once only and that a daily limit refuses a request as a whole. The last two
 * tests repeat this with many threads and compare the sum of the replies with the database.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

#include "ServerUnderTest.h"

namespace {

using LivesExchangeTest = BackendTest;

// Builds the list with the line break at its end, for example "[3,5]\n", and "[]\n" for no uids. A
// length above 1 means that something already follows the bracket, so a comma is due.
std::string uidList(std::initializer_list<std::uint32_t> uids) {
    std::string text = "[";
    for (std::uint32_t uid : uids) {
        text += (text.size() > 1 ? "," : "") + std::to_string(uid);
    }
    return text + "]\n";
}

TEST_P(LivesExchangeTest, AskGiveAndAcceptEachOnce) {
    Player alice = client_->login("device-a", "Alice");
    Player bob = client_->login("device-b", "Bob");
    Player carol = client_->login("device-c", "Carol");
    // Makes Alice a friend of Bob and of Carol. Bob and Carol do not list each other, which is why
    // Carol's ask to Bob below leads to nothing.
    ASSERT_EQ(bind(alice, 11, "[12,13]").status(), 1);
    ASSERT_EQ(bind(bob, 12, "[11]").status(), 1);
    ASSERT_EQ(bind(carol, 13, "[11]").status(), 1);

    // Carol asks Alice and Bob, but only Alice is her friend. Alice asks Bob twice (unencoded,
    // then percent-encoded) and he lists her once; an id of nobody who plays is passed over.
    ASSERT_EQ(client_->call("/friend/asklife/v1.0", carol, "fbuids=[11,12]").status(), 1);
    // 99 belongs to no player, yet the request succeeds and the ask to Bob still counts.
    ASSERT_EQ(client_->call("/friend/asklife/v1.0", alice, "fbuids=[12,99]").status(), 1);
    ASSERT_EQ(client_->call("/friend/asklife/v1.0", alice, "fbuids=%5B12%5D").status(), 1);
    Reply asked = client_->call("/friend/asklife/received/v1.0", bob);
    ASSERT_EQ(asked.json["FRIENDS"].size(), 1u) << asked.body;
    EXPECT_EQ(asked.json["FRIENDS"][0]["UID"].asUInt(), alice.uid);
    EXPECT_EQ(asked.json["FRIENDS"][0]["FACEBOOK_UID"].asUInt64(), 11u);
    Reply aliceAsked = client_->call("/friend/asklife/received/v1.0", alice);
    // Carol's mixed request was not refused as a whole: the part addressed to her real friend
    // arrived.
    ASSERT_EQ(aliceAsked.json["FRIENDS"].size(), 1u);
    EXPECT_EQ(aliceAsked.json["FRIENDS"][0]["UID"].asUInt(), carol.uid);

    // Bob gives to Alice (who asked) and to Carol (who did not): one gift, and the ask is gone.
    ASSERT_EQ(
        client_->call("/friend/givelife/v1.0", bob, "fuids=" + uidList({alice.uid, carol.uid}))
            .status(),
        1);
    EXPECT_EQ(client_->call("/friend/asklife/received/v1.0", bob).json["FRIENDS"].size(), 0u);
    // Bob named Carol as well, but a gift needs an open ask from a friend, so her list stays empty
    // while the request still answers 1.
    EXPECT_EQ(client_->call("/friend/givelife/list/v1.0", carol).json["FRIENDS"].size(), 0u);
    Reply gifts = client_->call("/friend/givelife/list/v1.0", alice);
    ASSERT_EQ(gifts.json["FRIENDS"].size(), 1u) << gifts.body;
    EXPECT_EQ(gifts.json["FRIENDS"][0]["UID"].asUInt(), bob.uid);
    EXPECT_EQ(gifts.json["FRIENDS"][0]["NICKNAME"].asString(), "Bob");

    // Giving again without a new ask gives nothing.
    ASSERT_EQ(client_->call("/friend/givelife/v1.0", bob, "fuids=" + uidList({alice.uid})).status(),
              1);
    Reply accepted =
        client_->call("/friend/givelife/accept/v1.0", alice, "fuids=" + uidList({bob.uid}));
    EXPECT_EQ(accepted.status(), 1);
    // SUCCESS is the number of gifts this request accepted, which is separate from the STATUS of
    // the request.
    EXPECT_EQ(accepted.json["SUCCESS"].asInt(), 1);
    Reply again =
        client_->call("/friend/givelife/accept/v1.0", alice, "fuids=" + uidList({bob.uid}));
    // Accepting the same gift again is not an error; it just grants nothing. A client that repeats
    // a request after a lost answer therefore gains no second life.
    EXPECT_EQ(again.json["SUCCESS"].asInt(), 0);
    EXPECT_EQ(client_->call("/friend/givelife/list/v1.0", alice).json["FRIENDS"].size(), 0u);
}

TEST_P(LivesExchangeTest, DailyLimitsRefuseTheWholeRequest) {
    // The fixture's server is dropped first, because the limits are given as settings when a
    // server starts.
    server_.reset();
    startServer([](gameserver::ServerSettings& settings) {
        settings.maxAsksPerDay = 2;
        settings.maxGiftsPerDay = 1;
    });
    Player me = client_->login("device-me", "Me");
    std::vector<Player> friends;
    for (int i = 0; i < 3; ++i) {
        friends.push_back(client_->login("device-" + std::to_string(i), "F" + std::to_string(i)));
        // Friend i gets Facebook id 100 + i and lists id 1, which belongs to nobody until the
        // player binds it below.
        ASSERT_EQ(bind(friends.back(), 100 + i, "[1]").status(), 1);
    }
    ASSERT_EQ(bind(me, 1, "[100,101,102]").status(), 1);

    // Three asks against a limit of 2. Serving the first two and dropping the third would be
    // wrong, so friends[0], first in the list, must have received nothing.
    Reply tooMany = client_->call("/friend/asklife/v1.0", me, "fbuids=[100,101,102]");
    EXPECT_EQ(tooMany.status(), 0);
    EXPECT_NE(tooMany.message().find("day"), std::string::npos);
    EXPECT_EQ(client_->call("/friend/asklife/received/v1.0", friends[0]).json["FRIENDS"].size(),
              0u);
    // Succeeds only if the refused request used up none of the day's two asks. After it the day is
    // full, so the single ask that follows is refused.
    EXPECT_EQ(client_->call("/friend/asklife/v1.0", me, "fbuids=[100,101]").status(), 1);
    EXPECT_EQ(client_->call("/friend/asklife/v1.0", me, "fbuids=[102]").status(), 0);

    // Two of my friends ask me; I may give one life today.
    ASSERT_EQ(client_->call("/friend/asklife/v1.0", friends[0], "fbuids=[1]").status(), 1);
    ASSERT_EQ(client_->call("/friend/asklife/v1.0", friends[1], "fbuids=[1]").status(), 1);
    std::string both = "fuids=" + uidList({friends[0].uid, friends[1].uid});
    EXPECT_EQ(client_->call("/friend/givelife/v1.0", me, both).status(), 0);
    // The refused gift must leave both asks open, or the friends would have lost their turn
    // without getting a life.
    EXPECT_EQ(client_->call("/friend/asklife/received/v1.0", me).json["FRIENDS"].size(), 2u);
    // One gift fits the limit of 1, which also shows that the refused pair was not counted.
    EXPECT_EQ(
        client_->call("/friend/givelife/v1.0", me, "fuids=" + uidList({friends[0].uid})).status(),
        1);
}

TEST_P(LivesExchangeTest, HundredConcurrentAcceptsGrantEachGiftOnce) {
    constexpr int givers = 5;
    constexpr int clients = 100;
    Player receiver = client_->login("device-r", "Receiver");
    std::string friendIds = "[";
    std::vector<Player> players;
    for (int i = 0; i < givers; ++i) {
        players.push_back(client_->login("device-g" + std::to_string(i), "G"));
        // The givers get Facebook ids 500 to 504, and each lists the receiver's 499.
        ASSERT_EQ(bind(players.back(), 500 + i, "[499]").status(), 1);
        // The text stays without its closing bracket; both uses below add it.
        friendIds += (i ? "," : "") + std::to_string(500 + i);
    }
    ASSERT_EQ(bind(receiver, 499, friendIds + "]").status(), 1);
    // Gifts are only possible after an ask, so the receiver first asks all five.
    ASSERT_EQ(client_->call("/friend/asklife/v1.0", receiver, "fbuids=" + friendIds + "]").status(),
              1);
    std::string giverUids = "[";
    for (const Player& giver : players) {
        ASSERT_EQ(client_->call("/friend/givelife/v1.0", giver, "fuids=" + uidList({receiver.uid}))
                      .status(),
                  1);
        // Built by hand because uidList() takes only a fixed list of uids written in the code.
        giverUids += (giverUids.size() > 1 ? "," : "") + std::to_string(giver.uid);
    }
    giverUids += "]\n";

    std::atomic<int> granted{0};
    std::atomic<int> answered{0};
    // Holds each thread until all 100 have a client ready, so the accepts arrive as close together
    // as possible. Without it the early threads could finish before the late ones start.
    std::latch ready(clients);
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
        threads.emplace_back([&] {
            // One client per thread, since a curl handle must not be used by two threads at once.
            GameClient client(server_->port());
            ready.arrive_and_wait();
            Reply reply =
                client.call("/friend/givelife/accept/v1.0", receiver, "fuids=" + giverUids);
            if (reply.status() == 1) {
                answered.fetch_add(1);
                granted.fetch_add(reply.json["SUCCESS"].asInt());
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Losing the race is not a failure: all 100 requests must answer 1, including those that got
    // no gift.
    EXPECT_EQ(answered.load(), clients);
    // The SUCCESS values must add up to 5 however they are spread, for instance 5 for one client
    // and 0 for the other 99. A gift granted twice would raise the sum, a lost one would lower it.
    EXPECT_EQ(granted.load(), givers);
    // Confirms from the table that the granted gifts were also stored as accepted.
    EXPECT_EQ(
        server_->database().query("SELECT COUNT(*) FROM life_gifts WHERE accepted_at IS NULL"),
        "0");
}

// Writes that arrive together may be committed together: a request refused among them must
// leave no trace, and the others must all stand.
TEST_P(LivesExchangeTest, ConcurrentRequestsRefusedOverTheLimitUndoOnlyThemselves) {
    constexpr int askers = 30;
    server_.reset();
    // With one ask per day, each asker's two requests compete for a single place.
    startServer([](gameserver::ServerSettings& settings) { settings.maxAsksPerDay = 1; });
    Player receiver = client_->login("device-r", "Receiver");
    std::string askerFacebookIds = "[";
    std::vector<Player> players;
    for (int i = 0; i < askers; ++i) {
        players.push_back(client_->login("device-" + std::to_string(i), "A"));
        ASSERT_EQ(bind(players.back(), 800 + i, "[799]").status(), 1);
        askerFacebookIds += (i ? "," : "") + std::to_string(800 + i);
    }
    ASSERT_EQ(bind(receiver, 799, askerFacebookIds + "]").status(), 1);

    // Every asker asks twice at once; the day allows one.
    std::atomic<int> accepted{0};
    std::atomic<int> refused{0};
    std::latch ready(2 * askers);
    std::vector<std::thread> threads;
    for (int i = 0; i < 2 * askers; ++i) {
        // Dividing by 2 gives each asker two threads: 0 and 1 share players[0], 58 and 59 share
        // players[29]. The player is copied at creation because i changes while the threads run.
        threads.emplace_back([&, asker = players[i / 2]] {
            GameClient client(server_->port());
            ready.arrive_and_wait();
            Reply reply = client.call("/friend/asklife/v1.0", asker, "fbuids=[799]");
            (reply.status() == 1 ? accepted : refused).fetch_add(1);
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Of each pair one request wins and one is refused, which makes 30 and 30.
    EXPECT_EQ(accepted.load(), askers);
    EXPECT_EQ(refused.load(), askers);
    // One entry per asker shows that a refusal did not take a neighbour's accepted ask with it.
    EXPECT_EQ(client_->call("/friend/asklife/received/v1.0", receiver).json["FRIENDS"].size(),
              static_cast<unsigned>(askers));
    // A refused request that left its increment behind would show as a 2 here.
    EXPECT_EQ(server_->database().query("SELECT MAX(count) FROM daily_counts"), "1");
    // The sum covers the opposite mistake: an accepted request undone together with a refused one
    // would bring it below 30.
    EXPECT_EQ(server_->database().query("SELECT SUM(count) FROM daily_counts"),
              std::to_string(askers));
}

// Both backends have to pass, since the rules under concurrency rest on how each database handles
// simultaneous writes.
INSTANTIATE_TEST_SUITE_P(Backends, LivesExchangeTest, ::testing::Values("sqlite", "postgresql"),
                         backendName);

}  // namespace
