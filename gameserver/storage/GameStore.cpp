/*
 * Keeps accounts, sessions, Facebook friend lists, friendships and the lives exchange in a SQL
 * database. Changes go through transaction, which hands the work to writer_ if there is one and
 * otherwise runs it on a pooled session with retries; plain reads lease a session directly. A life
 * passes through three calls: askLives records an ask, giveLives replaces it with a gift, and
 * acceptGifts marks the gift as accepted. Because work can run more than once, the lambdas reset
 * or overwrite the outcome they fill.
 */
#include "gameserver/storage/GameStore.h"

#include <algorithm>
#include <set>

namespace gameserver {
namespace {

constexpr int transactionAttempts = 8;
constexpr std::int64_t secondsPerDay = 86400;
// The lists a client shows are paged on its side; a few hundred is more than a screen holds.
constexpr int listLimit = 500;

// Facebook ids are unsigned 64-bit; the databases keep them in a signed 64-bit column with the
// same bits.
std::int64_t storedFacebookUid(std::uint64_t facebookUid) {
    // Ids from 2^63 up become negative, the highest one -1, and facebookUidOf turns them back.
    // Equality in queries still holds, but SQL order would not follow the real ids.
    return static_cast<std::int64_t>(facebookUid);
}

std::uint64_t facebookUidOf(const SqlResult& result, std::size_t row, std::size_t column) {
    return static_cast<std::uint64_t>(result.integer(row, column));
}

// Expects id, nickname and facebook_uid as the first three columns, in that order; further ones,
// such as latest in pendingGivers, are ignored.
std::vector<FriendRecord> friendsOf(const SqlResult& result) {
    std::vector<FriendRecord> friends;
    for (std::size_t row = 0; row < result.rows.size(); ++row) {
        friends.push_back({static_cast<std::uint32_t>(result.integer(row, 0)), result.text(row, 1),
                           facebookUidOf(result, row, 2)});
    }
    return friends;
}

// Rows are locked in one order (ascending ids) so two transactions never wait for each other.
template <typename Id>
std::vector<Id> sortedUnique(const std::vector<Id>& ids) {
    std::vector<Id> sorted(ids);
    std::sort(sorted.begin(), sorted.end());
    // std::unique drops only neighbouring duplicates, so the sort must come first: 7, 3, 7 becomes
    // 3, 7.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    return sorted;
}

// Adds amount to today's counter of kind for uid; LimitReached when it would pass limit.
StoreStatus countToday(SqlSession& session, std::uint32_t uid, const char* kind, int amount,
                       std::int64_t now, int limit) {
    // Adding and reading back in one statement keeps two simultaneous requests from both working
    // with the old count. The day is a whole number of days since the epoch, so the counter starts
    // anew at midnight UTC.
    SqlResult counted = session.run(
        "INSERT INTO daily_counts(user_id, day, kind, count) VALUES($1, $2, $3, $4)"
        " ON CONFLICT (user_id, day, kind) DO UPDATE SET count = daily_counts.count + $4"
        " RETURNING count",
        {std::int64_t{uid}, now / secondsPerDay, std::string(kind), std::int64_t{amount}});
    if (!counted.ok) {
        return StoreStatus::Failed;
    }
    // The amount is already added here, so the caller must return LimitReached from its work to
    // have it rolled back. With a limit of 10 and 8 counted, 2 more pass and 3 more do not.
    return counted.integer(0, 0) > limit ? StoreStatus::LimitReached : StoreStatus::Ok;
}

}  // namespace

// Runs work as one unit: its changes are kept only when it returns Ok and the commit succeeds. On
// the pooled path a transient failure runs work again from the start, up to 8 attempts in all, so
// work must not rely on what an earlier attempt left in captured variables.
template <typename Work>
StoreStatus GameStore::transaction(Work&& work) {
    if (writer_) {
        return writer_->run([&work](SqlSession& session) { return work(session); });
    }
    // One lease serves all attempts, and the session goes back to the pool when the function
    // returns.
    SessionPool::Lease session = pool_->acquire();
    for (int attempt = 0; attempt < transactionAttempts; ++attempt) {
        if (!session->begin()) {
            if (session->lastFailureIsTransient()) {
                continue;
            }
            return StoreStatus::Failed;
        }
        StoreStatus status = work(*session);
        // A failed commit falls through to the same handling as failed work, though status is
        // still Ok.
        if (status == StoreStatus::Ok && session->commit()) {
            return StoreStatus::Ok;
        }
        // Asked before the rollback, so that the answer concerns the failure of work or commit.
        bool transient = session->lastFailureIsTransient();
        session->rollback();
        // A status such as LimitReached is a decision rather than a database fault; trying again
        // would not change it.
        if (status != StoreStatus::Ok && status != StoreStatus::Failed) {
            return status;
        }
        if (!transient) {
            return StoreStatus::Failed;
        }
    }
    return StoreStatus::Failed;
}

// Finds the account by device id or creates it, and makes sessionHash its current session. A user
// row holds a single hash, so a new login ends the previous session. The nickname and country are
// used only when the account is created.
StoreOutcome<PlayerRecord> GameStore::login(const std::string& deviceId,
                                            const std::string& nickname, const std::string& country,
                                            const std::string& sessionHash, std::int64_t now) {
    StoreOutcome<PlayerRecord> outcome;
    outcome.status = transaction([&](SqlSession& session) {
        const char* refresh =
            "UPDATE users SET session_hash = $1, last_login_at = $2 WHERE device_id = $3"
            " RETURNING id, nickname";
        SqlResult found = session.run(refresh, {sessionHash, now, deviceId});
        // No row means that the device is unknown. The insert does nothing on a conflict instead
        // of failing, which leaves the transaction usable for the second refresh.
        if (found.ok && found.rows.empty()) {
            found = session.run(
                "INSERT INTO users(device_id, nickname, country, session_hash, created_at,"
                " last_login_at) VALUES($1, $2, $3, $4, $5, $5)"
                " ON CONFLICT (device_id) DO NOTHING RETURNING id, nickname",
                {deviceId, nickname, country, sessionHash, now});
            // Another server created the account between the two statements.
            if (found.ok && found.rows.empty()) {
                found = session.run(refresh, {sessionHash, now, deviceId});
            }
        }
        if (!found.ok || found.rows.empty()) {
            return StoreStatus::Failed;
        }
        outcome.value = {static_cast<std::uint32_t>(found.integer(0, 0)), found.text(0, 1)};
        return StoreStatus::Ok;
    });
    return outcome;
}

// Compares the digest with the one stored for uid. Failed means that the database gave no answer,
// which callers can tell apart from an Invalid session.
SessionCheck GameStore::checkSession(std::uint32_t uid, const std::string& sessionHash) {
    SessionPool::Lease session = pool_->acquire();
    SqlResult found =
        session->run("SELECT session_hash FROM users WHERE id = $1", {std::int64_t{uid}});
    if (!found.ok) {
        return SessionCheck::Failed;
    }
    if (found.rows.empty()) {
        return SessionCheck::Invalid;
    }
    // Both sides are digests of equal length; comparing every byte keeps the time constant.
    std::string stored = found.text(0, 0);
    // The equal lengths let the loop below index both strings, and an empty stored hash never
    // counts as a session, even against an empty digest.
    if (stored.size() != sessionHash.size() || stored.empty()) {
        return SessionCheck::Invalid;
    }
    unsigned char difference = 0;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // A bit once set stays set, so later equal bytes cannot hide an earlier difference.
        difference |= static_cast<unsigned char>(stored[i] ^ sessionHash[i]);
    }
    return difference == 0 ? SessionCheck::Valid : SessionCheck::Invalid;
}

StoreStatus GameStore::savePushToken(std::uint32_t uid, const std::string& token,
                                     const std::string& deviceId) {
    return transaction([&](SqlSession& session) {
        // A player has one push token, and a new one replaces the old together with its device id.
        SqlResult saved =
            session.run("UPDATE users SET push_token = $1, push_device_id = $2 WHERE id = $3",
                        {token, deviceId, std::int64_t{uid}});
        return saved.ok ? StoreStatus::Ok : StoreStatus::Failed;
    });
}

// Gives the Facebook id to this player, replaces the player's uploaded friend list and links the
// players that the lists connect. Friendships made earlier stay even when the new list no longer
// names them, because only facebook_friends is cleared.
StoreOutcome<std::vector<PlayerRecord>> GameStore::bindFacebook(
    std::uint32_t uid, std::uint64_t facebookUid, const std::string& nickname,
    const std::vector<std::uint64_t>& friendFacebookUids, std::int64_t now) {
    StoreOutcome<std::vector<PlayerRecord>> outcome;
    outcome.status = transaction([&](SqlSession& session) {
        // A repeated attempt would otherwise append the same players twice.
        outcome.value.clear();
        std::int64_t me = uid;
        std::int64_t facebook = storedFacebookUid(facebookUid);
        // Takes the id from any other account first, so that one Facebook id leads to one player,
        // as the joins on facebook_uid expect.
        if (!session
                 .run("UPDATE users SET facebook_uid = NULL WHERE facebook_uid = $1 AND id <> $2",
                      {facebook, me})
                 .ok) {
            return StoreStatus::Failed;
        }
        const char* bind = nickname.empty()
                               ? "UPDATE users SET facebook_uid = $1 WHERE id = $2"
                               : "UPDATE users SET facebook_uid = $1, nickname = $3 WHERE id = $2";
        // The third value is added only with the statement that has a $3, so an empty nickname
        // keeps the stored one.
        std::vector<SqlValue> values{facebook, me};
        if (!nickname.empty()) {
            values.emplace_back(nickname);
        }
        if (!session.run(bind, values).ok ||
            !session.run("DELETE FROM facebook_friends WHERE user_id = $1", {me}).ok) {
            return StoreStatus::Failed;
        }
        for (std::uint64_t friendUid : sortedUnique(friendFacebookUids)) {
            if (!session
                     .run("INSERT INTO facebook_friends(user_id, facebook_uid) VALUES($1, $2)"
                          " ON CONFLICT DO NOTHING",
                          {me, storedFacebookUid(friendUid)})
                     .ok) {
                return StoreStatus::Failed;
            }
        }
        // Looks both ways: players whom this list names, and players whose own list names this
        // Facebook id. If A uploaded a list with B before B was bound, B's binding finds A through
        // the second half even with an empty list. UNION removes those found both ways.
        SqlResult players = session.run(
            "SELECT u.id, u.nickname FROM users u"
            " JOIN facebook_friends f ON f.facebook_uid = u.facebook_uid"
            " WHERE f.user_id = $1 AND u.id <> $1"
            " UNION SELECT u.id, u.nickname FROM users u"
            " JOIN facebook_friends f ON f.user_id = u.id"
            " WHERE f.facebook_uid = $2 AND u.id <> $1"
            " ORDER BY 1",
            {me, facebook});
        if (!players.ok) {
            return StoreStatus::Failed;
        }
        // A friendship is two rows, one for each direction. RETURNING gives a row only for a real
        // insert, which is how new friends are told from those already linked.
        const char* link =
            "INSERT INTO friends(user_id, friend_id, linked_at) VALUES($1, $2, $3)"
            " ON CONFLICT DO NOTHING RETURNING friend_id";
        for (std::size_t row = 0; row < players.rows.size(); ++row) {
            std::int64_t other = players.integer(row, 0);
            SqlResult mine = session.run(link, {me, other, now});
            SqlResult theirs = session.run(link, {other, me, now});
            if (!mine.ok || !theirs.ok) {
                return StoreStatus::Failed;
            }
            if (!mine.rows.empty()) {
                outcome.value.push_back({static_cast<std::uint32_t>(other), players.text(row, 1)});
            }
        }
        return StoreStatus::Ok;
    });
    return outcome;
}

// Records an ask to each named friend and returns how many distinct friends were asked. The daily
// limit covers the whole request: either all asks are stored or none.
StoreOutcome<int> GameStore::askLives(std::uint32_t uid,
                                      const std::vector<std::uint64_t>& facebookUids,
                                      std::int64_t now, int dailyLimit) {
    StoreOutcome<int> outcome;
    outcome.status = transaction([&](SqlSession& session) {
        std::int64_t me = uid;
        // The set removes repeated friends before they are counted, and its ascending order fixes
        // the order of the writes below.
        std::set<std::int64_t> friends;
        for (std::uint64_t facebookUid : facebookUids) {
            // The join with friends drops strangers and unknown ids without an error.
            SqlResult found = session.run(
                "SELECT u.id FROM users u JOIN friends f ON f.friend_id = u.id"
                " WHERE f.user_id = $1 AND u.facebook_uid = $2",
                {me, storedFacebookUid(facebookUid)});
            if (!found.ok) {
                return StoreStatus::Failed;
            }
            if (!found.rows.empty()) {
                friends.insert(found.integer(0, 0));
            }
        }
        outcome.value = static_cast<int>(friends.size());
        // With nobody to ask, the daily counter is left alone.
        if (friends.empty()) {
            return StoreStatus::Ok;
        }
        // Counts every friend in this request, including one asked before whose row is merely
        // refreshed below.
        if (StoreStatus counted = countToday(session, uid, "ask", outcome.value, now, dailyLimit);
            counted != StoreStatus::Ok) {
            return counted;
        }
        for (std::int64_t friendId : friends) {
            // One row is kept for each pair, so asking again only renews asked_at and moves the
            // asker up in the receiver's list.
            if (!session
                     .run("INSERT INTO life_asks(asker_id, receiver_id, asked_at)"
                          " VALUES($1, $2, $3) ON CONFLICT (asker_id, receiver_id)"
                          " DO UPDATE SET asked_at = $3",
                          {me, friendId, now})
                     .ok) {
                return StoreStatus::Failed;
            }
        }
        return StoreStatus::Ok;
    });
    return outcome;
}

// Sends a life to each named player who has an open ask to this one, and returns how many were
// sent. Ids without an ask are skipped and cost nothing of the daily limit.
StoreOutcome<int> GameStore::giveLives(std::uint32_t uid, const std::vector<std::uint32_t>& uids,
                                       std::int64_t now, int dailyLimit) {
    StoreOutcome<int> outcome;
    outcome.status = transaction([&](SqlSession& session) {
        std::int64_t me = uid;
        outcome.value = 0;
        for (std::uint32_t asker : sortedUnique(uids)) {
            // Deleting the ask also claims it: a second request for the same asker finds no row,
            // so one ask yields one gift.
            SqlResult cleared = session.run(
                "DELETE FROM life_asks WHERE asker_id = $1 AND receiver_id = $2"
                " RETURNING asker_id",
                {std::int64_t{asker}, me});
            if (!cleared.ok) {
                return StoreStatus::Failed;
            }
            if (cleared.rows.empty()) {
                continue;
            }
            if (!session
                     .run("INSERT INTO life_gifts(giver_id, receiver_id, given_at)"
                          " VALUES($1, $2, $3)",
                          {me, std::int64_t{asker}, now})
                     .ok) {
                return StoreStatus::Failed;
            }
            ++outcome.value;
        }
        if (outcome.value == 0) {
            return StoreStatus::Ok;
        }
        // Counted last, when the number of real gifts is known. If the limit is passed, the
        // rollback also restores the deleted asks: with a limit of 5 and 4 sent, a request with 2
        // open asks sends neither.
        return countToday(session, uid, "gift", outcome.value, now, dailyLimit);
    });
    return outcome;
}

StoreOutcome<std::vector<FriendRecord>> GameStore::askers(std::uint32_t uid) {
    SessionPool::Lease session = pool_->acquire();
    // Newest asks first; the asker id settles equal times, so the order stays the same between
    // calls.
    SqlResult found = session->run(
        "SELECT u.id, u.nickname, u.facebook_uid FROM life_asks a"
        " JOIN users u ON u.id = a.asker_id WHERE a.receiver_id = $1"
        " ORDER BY a.asked_at DESC, a.asker_id DESC LIMIT $2",
        {std::int64_t{uid}, std::int64_t{listLimit}});
    if (!found.ok) {
        return {};
    }
    return {StoreStatus::Ok, friendsOf(found)};
}

StoreOutcome<std::vector<FriendRecord>> GameStore::pendingGivers(std::uint32_t uid) {
    SessionPool::Lease session = pool_->acquire();
    // Gifts are kept one row each, so grouping shows a giver with several pending gifts once,
    // placed by the latest of them.
    SqlResult found = session->run(
        "SELECT u.id, u.nickname, u.facebook_uid, MAX(g.given_at) AS latest FROM life_gifts g"
        " JOIN users u ON u.id = g.giver_id"
        " WHERE g.receiver_id = $1 AND g.accepted_at IS NULL"
        " GROUP BY u.id, u.nickname, u.facebook_uid ORDER BY latest DESC, u.id DESC LIMIT $2",
        {std::int64_t{uid}, std::int64_t{listLimit}});
    if (!found.ok) {
        return {};
    }
    return {StoreStatus::Ok, friendsOf(found)};
}

// Marks all pending gifts from the named givers as accepted and returns their number.
StoreOutcome<int> GameStore::acceptGifts(std::uint32_t uid, const std::vector<std::uint32_t>& uids,
                                         std::int64_t now) {
    StoreOutcome<int> outcome;
    outcome.status = transaction([&](SqlSession& session) {
        outcome.value = 0;
        for (std::uint32_t giver : sortedUnique(uids)) {
            // The pending condition is checked again on the locked row, so of two requests
            // racing for one gift only the first finds it pending.
            SqlResult accepted = session.run(
                "UPDATE life_gifts SET accepted_at = $1"
                " WHERE receiver_id = $2 AND giver_id = $3 AND accepted_at IS NULL RETURNING id",
                {now, std::int64_t{uid}, std::int64_t{giver}});
            if (!accepted.ok) {
                return StoreStatus::Failed;
            }
            // One row comes back for each gift, so a giver with three pending gifts adds 3, and
            // one with none adds 0.
            outcome.value += static_cast<int>(accepted.rows.size());
        }
        return StoreStatus::Ok;
    });
    return outcome;
}

}  // namespace gameserver
