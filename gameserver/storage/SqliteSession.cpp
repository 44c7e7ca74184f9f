#include "gameserver/storage/SqliteSession.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace gameserver {
namespace {

constexpr int busyTimeoutMs = 10000;

bool isTransient(int code) {
    // Extended codes keep the primary one in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY.
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// "$3" gives 3; anything else 0.
std::size_t parameterPosition(const char* name) {
    if (!name || name[0] != '$') {
        return 0;
    }
    std::size_t position = 0;
    for (const char* digit = name + 1; *digit; ++digit) {
        if (*digit < '0' || *digit > '9') {
            return 0;
        }
        // "$12" goes 1, then 1 * 10 + 2 = 12. A bare "$" or "$0" ends as 0, which run() refuses.
        position = position * 10 + static_cast<std::size_t>(*digit - '0');
    }
    return position;
}

}  // namespace

std::unique_ptr<SqliteSession> SqliteSession::open(const std::string& path, std::string& error) {
    std::error_code ignored;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        // A failure here is not reported by itself: opening the file below then fails and gives
        // the reason.
        std::filesystem::create_directories(parent, ignored);
    }
    sqlite3* db = nullptr;
    // NOMUTEX drops SQLite's own locking of the connection, so two threads must not use one
    // session at the same time.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        // A failed open can still leave a handle to close; null is accepted.
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, busyTimeoutMs);
    std::unique_ptr<SqliteSession> session(new SqliteSession(db));
    // Turning a new file to WAL takes its lock without the busy handler, so a second server
    // opening the same file at that moment waits here as a statement would.
    const auto giveUpAt =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(busyTimeoutMs);
    // FULL makes every acknowledged commit survive a power cut, not only a killed process.
    for (const char* pragma :
         {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA foreign_keys=ON"}) {
        SqlResult result = session->run(pragma, {});
        while (!result.ok && session->lastFailureIsTransient() &&
               std::chrono::steady_clock::now() < giveUpAt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            result = session->run(pragma, {});
        }
        if (!result.ok) {
            error = "cannot prepare " + path + ": " + result.error;
            return nullptr;
        }
    }
    return session;
}

SqliteSession::~SqliteSession() {
    // Statements go first: sqlite3_close refuses to close a connection that still has some.
    for (auto& [sql, statement] : statements_) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(db_);
}

sqlite3_stmt* SqliteSession::prepared(std::string_view sql, std::string& error) {
    std::string key(sql);
    if (auto found = statements_.find(key); found != statements_.end()) {
        return found->second;
    }
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v3(db_, key.c_str(), static_cast<int>(key.size()),
                                  SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (code != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        lastTransient_ = isTransient(code);
        return nullptr;
    }
    // Only statements that compiled are kept, so a failed text is tried afresh next time.
    statements_.emplace(std::move(key), statement);
    return statement;
}

SqlResult SqliteSession::run(std::string_view sql, const std::vector<SqlValue>& values) {
    SqlResult result;
    lastTransient_ = false;
    sqlite3_stmt* statement = prepared(sql, result.error);
    if (!statement) {
        return result;
    }
    // SQLite numbers "$n" parameters in order of appearance, not by n: each is bound by its name.
    int parameters = sqlite3_bind_parameter_count(statement);
    for (int index = 1; index <= parameters; ++index) {
        std::size_t position = parameterPosition(sqlite3_bind_parameter_name(statement, index));
        // Positions count from 1: with two values, "$3" is refused. lastTransient_ is still false
        // here, so the failure is not taken for a conflict.
        if (position == 0 || position > values.size()) {
            result.error = "statement parameter without a value";
            sqlite3_clear_bindings(statement);
            return result;
        }
        const SqlValue& value = values[position - 1];
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            sqlite3_bind_int64(statement, index, *number);
        } else {
            const std::string& text = std::get<std::string>(value);
            // SQLITE_TRANSIENT has SQLite copy the text at once, so the binding does not depend on
            // the caller's string.
            sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
        }
    }
    int code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        SqlRow row;
        int columns = sqlite3_column_count(statement);
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
                row.emplace_back();
                continue;
            }
            // The text is asked for before its length, because the call may convert the value: an
            // integer 42 comes out as "42", 2 bytes.
            const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            row.emplace_back(
                std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, c))));
        }
        result.rows.push_back(std::move(row));
    }
    if (code == SQLITE_DONE) {
        result.ok = true;
    } else {
        result.error = sqlite3_errmsg(db_);
        lastTransient_ = isTransient(code);
        // Rows read before the failure are dropped, so a failed result does not pass for a partial
        // answer.
        result.rows.clear();
    }
    // A statement left unreset could keep its transaction and locks open, and could not take new
    // bindings.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return result;
}

bool SqliteSession::execute(const char* sql) {
    return run(sql, {}).ok;
}

bool SqliteSession::begin() {
    return execute("BEGIN IMMEDIATE");
}

// A COMMIT that fails as busy leaves the transaction open, so the caller still has to call
// rollback().
bool SqliteSession::commit() {
    return execute("COMMIT");
}

void SqliteSession::rollback() {
    bool transient = lastTransient_;
    // Some errors make SQLite roll back by itself; autocommit is then on again and a ROLLBACK
    // would fail.
    if (!sqlite3_get_autocommit(db_)) {
        execute("ROLLBACK");
    }
    lastTransient_ = transient;
}

}  // namespace gameserver
