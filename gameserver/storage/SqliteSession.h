#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "gameserver/storage/SqlSession.h"

struct sqlite3;
struct sqlite3_stmt;

namespace gameserver {

// A connection to one SQLite file in WAL mode: readers never wait for the writer, and a commit
// is on disk (fsync) before the server answers.
class SqliteSession : public SqlSession {
public:
    // Null with the reason in error when the file cannot be opened or created.
    static std::unique_ptr<SqliteSession> open(const std::string& path, std::string& error);
    ~SqliteSession() override;

    Dialect dialect() const override { return Dialect::Sqlite; }
    SqlResult run(std::string_view sql, const std::vector<SqlValue>& values) override;
    bool begin() override;
    bool commit() override;
    void rollback() override;
    bool lastFailureIsTransient() const override { return lastTransient_; }

private:
    explicit SqliteSession(sqlite3* db) : db_(db) {}
    sqlite3_stmt* prepared(std::string_view sql, std::string& error);
    bool execute(const char* sql);

    sqlite3* db_;
    // Statements are prepared once per connection; the game runs a few dozen distinct ones.
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
    bool lastTransient_ = false;
};

}  // namespace gameserver
