// The lives exchange straight on SQLite, without HTTP or the server: the reference the server's
// lives rate is held against. It runs the server's own statements for the five requests of the
// exchange (ask, asks received, give, gifts pending, accept) on one connection with the server's
// settings (WAL, synchronous=FULL), each preceded by the session check every request makes, and
// prints the requests per second it reached.
//   bench_server_sqlite DATABASE_FILE PAIRS SECONDS
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gameserver/storage/StoreOpener.h"

namespace {

// Ids are signed because SQLite integers are, and run() binds std::int64_t.
struct Pair {
    std::int64_t asker;
    std::int64_t giver;
    std::int64_t giverFacebook;
};

// Players made with the server's own storage code, so the tables hold what the server writes.
std::vector<Pair> makePlayers(const std::string& path, int pairs) {
    std::string error;
    auto store = gameserver::StoreOpener::open("sqlite://" + path, 1, error);
    if (!store) {
        std::fprintf(stderr, "bench_server_sqlite: %s\n", error.c_str());
        std::exit(1);
    }
    std::vector<Pair> made;
    for (int i = 0; i < pairs; ++i) {
        // Even offsets go to askers and odd ones to givers, so no two players share an id: pair 3
        // gets 1000006 and 1000007.
        std::uint64_t askerFacebook = 1000000 + 2 * i;
        std::uint64_t giverFacebook = askerFacebook + 1;
        auto asker = store->login("raw-a" + std::to_string(i), "A", "", "hash-a", 0);
        auto giver = store->login("raw-g" + std::to_string(i), "G", "", "hash-g", 0);
        // Each side names the other as its one friend, the relation findFriend later looks up from
        // the asker's side.
        store->bindFacebook(asker.value.uid, askerFacebook, "", {giverFacebook}, 0);
        store->bindFacebook(giver.value.uid, giverFacebook, "", {askerFacebook}, 0);
        made.push_back(
            {asker.value.uid, giver.value.uid, static_cast<std::int64_t>(giverFacebook)});
    }
    return made;
}

class Database {
public:
    explicit Database(const std::string& path) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
            fail("open");
        }
        // A lock held by another connection is waited for up to ten seconds before a statement
        // reports SQLITE_BUSY, which would end the run through fail().
        sqlite3_busy_timeout(db_, 10000);
        exec("PRAGMA journal_mode=WAL");
        // In WAL mode FULL syncs the log at every commit, so each COMMIT in the loop carries the
        // cost of a disk sync.
        exec("PRAGMA synchronous=FULL");
        // SQLite keeps this setting per connection and leaves it off by default, so it has to be
        // switched on here.
        exec("PRAGMA foreign_keys=ON");
    }
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // statements.
    ~Database() {
        for (sqlite3_stmt* statement : statements_) {
            sqlite3_finalize(statement);
        }
        sqlite3_close(db_);
    }

    // The statement stays owned by this object and lives until the destructor, so callers must not
    // finalize it. The persistent flag tells SQLite that it will be kept and reused many times.
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
            SQLITE_OK) {
            fail(sql);
        }
        statements_.push_back(statement);
        return statement;
    }
    void exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            fail(sql);
        }
    }
    // Runs statement with the numbers bound in order; the rows it gave.
    int run(sqlite3_stmt* statement, std::initializer_list<std::int64_t> values) {
        // SQLite numbers parameters from 1. Two values therefore fill ?1 and ?2 and leave ?3 as it
        // was, which the daily counters depend on.
        int index = 1;
        for (std::int64_t value : values) {
            sqlite3_bind_int64(statement, index++, value);
        }
        int rows = 0;
        int code;
        // Stepping to the end makes SQLite do the whole query, though the rows are only counted
        // and their columns are not read.
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            ++rows;
        }
        if (code != SQLITE_DONE) {
            fail(sqlite3_sql(statement));
        }
        // Without the reset the next call could not bind new values, because SQLite rejects
        // binding on a statement that is still in progress.
        sqlite3_reset(statement);
        return rows;
    }

private:
    // std::exit does not unwind the stack, so main's Database is not destroyed; a transaction open
    // at that point stays uncommitted, and SQLite discards it.
    [[noreturn]] void fail(const char* what) {
        std::fprintf(stderr, "bench_server_sqlite: %s: %s\n", what, sqlite3_errmsg(db_));
        std::exit(1);
    }

    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
};

}  // namespace

// Exits with 2 on wrong usage and 1 on a failed run. Zero pairs, which atoi also yields for text
// that is not a number, makes no requests and ends at the check on granted.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_server_sqlite DATABASE_FILE PAIRS SECONDS\n");
        return 2;
    }
    const std::string path = argv[1];
    const int pairCount = std::atoi(argv[2]);
    const double seconds = std::atof(argv[3]);
    // The players are made before the clock starts, so their cost stays out of the rate.
    std::vector<Pair> pairs = makePlayers(path, pairCount);

    Database db(path);
    sqlite3_stmt* session = db.prepare("SELECT session_hash FROM users WHERE id = ?1");
    sqlite3_stmt* findFriend = db.prepare(
        "SELECT u.id FROM users u JOIN friends f ON f.friend_id = u.id"
        " WHERE f.user_id = ?1 AND u.facebook_uid = ?2");
    // The first request of a user, day and kind inserts 1, and later ones add to it. Each kind
    // gets its own prepared copy of this text, because each copy keeps its own bound kind.
    const char* countToday =
        "INSERT INTO daily_counts(user_id, day, kind, count) VALUES(?1, ?2, ?3, 1)"
        " ON CONFLICT (user_id, day, kind) DO UPDATE SET count = daily_counts.count + 1"
        " RETURNING count";
    // The kind stays bound: a reset keeps bindings, and run() binds only the numbers before it.
    sqlite3_stmt* countAsk = db.prepare(countToday);
    // SQLITE_STATIC lets SQLite keep the pointer without copying, which holds here because a
    // string literal lives as long as the program.
    sqlite3_bind_text(countAsk, 3, "ask", -1, SQLITE_STATIC);
    sqlite3_stmt* countGift = db.prepare(countToday);
    sqlite3_bind_text(countGift, 3, "gift", -1, SQLITE_STATIC);
    // Asking the same player again only moves the time, so there is at most one row per asker and
    // receiver.
    sqlite3_stmt* ask = db.prepare(
        "INSERT INTO life_asks(asker_id, receiver_id, asked_at) VALUES(?1, ?2, ?3)"
        " ON CONFLICT (asker_id, receiver_id) DO UPDATE SET asked_at = ?3");
    sqlite3_stmt* askers = db.prepare(
        "SELECT u.id, u.nickname, u.facebook_uid FROM life_asks a"
        " JOIN users u ON u.id = a.asker_id WHERE a.receiver_id = ?1"
        " ORDER BY a.asked_at DESC, a.asker_id DESC LIMIT 500");
    // RETURNING makes the deletion yield a row, so run() gives 1 when an ask was there and 0 when
    // not; a plain DELETE would give 0 either way.
    sqlite3_stmt* clearAsk = db.prepare(
        "DELETE FROM life_asks WHERE asker_id = ?1 AND receiver_id = ?2 RETURNING asker_id");
    sqlite3_stmt* give =
        db.prepare("INSERT INTO life_gifts(giver_id, receiver_id, given_at) VALUES(?1, ?2, ?3)");
    // A gift is pending while accepted_at is NULL. Grouping folds several pending gifts from one
    // giver into one row, dated by the newest.
    sqlite3_stmt* pending = db.prepare(
        "SELECT u.id, u.nickname, u.facebook_uid, MAX(g.given_at) AS latest FROM life_gifts g"
        " JOIN users u ON u.id = g.giver_id"
        " WHERE g.receiver_id = ?1 AND g.accepted_at IS NULL"
        " GROUP BY u.id, u.nickname, u.facebook_uid ORDER BY latest DESC, u.id DESC LIMIT 500");
    // Accepts all pending gifts from one giver at once and yields a row for each, so run() returns
    // how many were accepted.
    sqlite3_stmt* accept = db.prepare(
        "UPDATE life_gifts SET accepted_at = ?1"
        " WHERE receiver_id = ?2 AND giver_id = ?3 AND accepted_at IS NULL RETURNING id");

    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    const auto began = Clock::now();
    long requests = 0;
    long granted = 0;
    // The same order as the server's load: every pair takes a step, then every pair the next.
    for (int step = 0; Clock::now() < end; step = (step + 1) % 5) {
        for (const Pair& pair : pairs) {
            // A made-up clock that moves one second per request. The day is this divided by 86400:
            // 19675 at the start, and 19676 once 6400 requests are done, so a long run moves on to
            // new counter rows.
            std::int64_t now = 1700000000 + requests;
            switch (step) {
                case 0:
                    db.run(session, {pair.asker});
                    // IMMEDIATE takes the write lock at the start, so the transaction need not
                    // upgrade from reading to writing after the friend lookup.
                    db.exec("BEGIN IMMEDIATE");
                    db.run(findFriend, {pair.asker, pair.giverFacebook});
                    db.run(countAsk, {pair.asker, now / 86400});
                    db.run(ask, {pair.asker, pair.giver, now});
                    db.exec("COMMIT");
                    break;
                case 1:
                    db.run(session, {pair.giver});
                    db.run(askers, {pair.giver});
                    break;
                case 2:
                    db.run(session, {pair.giver});
                    db.exec("BEGIN IMMEDIATE");
                    // The gift and its count are written only if an ask was really removed, and
                    // all three changes commit together.
                    if (db.run(clearAsk, {pair.asker, pair.giver}) > 0) {
                        db.run(give, {pair.giver, pair.asker, now});
                        db.run(countGift, {pair.giver, now / 86400});
                    }
                    db.exec("COMMIT");
                    break;
                case 3:
                    db.run(session, {pair.asker});
                    db.run(pending, {pair.asker});
                    break;
                // Step 4, the accept; it comes last because it needs the gift that step 2 wrote.
                default:
                    db.run(session, {pair.asker});
                    db.exec("BEGIN IMMEDIATE");
                    granted += db.run(accept, {now, pair.asker, pair.giver});
                    db.exec("COMMIT");
                    break;
            }
            ++requests;
        }
    }
    // The deadline is tested only between steps, so a step that has begun still serves every pair.
    // Dividing by the time measured here, not by the seconds asked for, accounts for that overrun.
    std::chrono::duration<double> spent = Clock::now() - began;
    // With no accepted gift the run either ended before step 4 or its statements matched nothing,
    // so no rate is printed.
    if (granted == 0) {
        std::fprintf(stderr, "bench_server_sqlite: no gift was accepted\n");
        return 1;
    }
    std::printf("%.0f\n", static_cast<double>(requests) / spent.count());
    return 0;
}
