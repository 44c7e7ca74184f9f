#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gameserver/storage/GroupCommitWriter.h"
#include "gameserver/storage/SessionPool.h"
#include "gameserver/storage/StoreRecords.h"

namespace gameserver {

// The game's records — accounts, sessions, Facebook links, asks and gifts of lives — on either
// back end. Every operation that writes runs as one transaction and is retried when it lost a
// race with another; nothing is half-written. Safe to call from many threads at once.
class GameStore {
public:
    // With groupCommits (SQLite), writes go through one writer that commits many requests at
    // once; without (PostgreSQL, which groups commits itself), each request commits on its own.
    GameStore(std::unique_ptr<SessionPool> pool, bool groupCommits)
        : pool_(std::move(pool)),
          writer_(groupCommits ? std::make_unique<GroupCommitWriter>(*pool_) : nullptr) {}

    // The account of deviceId, created with nickname and country when it is new; its session
    // becomes sessionHash (the old one stops working).
    StoreOutcome<PlayerRecord> login(const std::string& deviceId, const std::string& nickname,
                                     const std::string& country, const std::string& sessionHash,
                                     std::int64_t now);
    SessionCheck checkSession(std::uint32_t uid, const std::string& sessionHash);
    StoreStatus savePushToken(std::uint32_t uid, const std::string& token,
                              const std::string& deviceId);
    // Binds facebookUid to uid (moving it from any other account), records friendFacebookUids as
    // the player's friend list and links both ways every player among them or listing this one.
    // The value holds the players linked by this call.
    StoreOutcome<std::vector<PlayerRecord>> bindFacebook(
        std::uint32_t uid, std::uint64_t facebookUid, const std::string& nickname,
        const std::vector<std::uint64_t>& friendFacebookUids, std::int64_t now);
    // Asks each linked friend among facebookUids for a life; the value is how many were asked.
    StoreOutcome<int> askLives(std::uint32_t uid, const std::vector<std::uint64_t>& facebookUids,
                               std::int64_t now, int dailyLimit);
    // Gives one life to each of uids that asked uid, and clears those asks.
    StoreOutcome<int> giveLives(std::uint32_t uid, const std::vector<std::uint32_t>& uids,
                                std::int64_t now, int dailyLimit);
    // Players who asked uid for a life, each once, the newest ask first.
    StoreOutcome<std::vector<FriendRecord>> askers(std::uint32_t uid);
    // Players whose gifts to uid wait to be accepted, each once, the newest gift first.
    StoreOutcome<std::vector<FriendRecord>> pendingGivers(std::uint32_t uid);
    // Accepts every pending gift to uid from uids; the value is the number of lives granted. A
    // gift is accepted once, however many requests race for it.
    StoreOutcome<int> acceptGifts(std::uint32_t uid, const std::vector<std::uint32_t>& uids,
                                  std::int64_t now);

private:
    // Runs work in a transaction (on SQLite, in a savepoint of the writer's next group); work
    // returns the status to commit with (Ok) or to roll back with. Conflicts with other
    // transactions are retried.
    template <typename Work>
    StoreStatus transaction(Work&& work);

    std::unique_ptr<SessionPool> pool_;
    std::unique_ptr<GroupCommitWriter> writer_;
};

}  // namespace gameserver
