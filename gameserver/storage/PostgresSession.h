#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "gameserver/storage/SqlSession.h"

struct pg_conn;

namespace gameserver {

// A libpq connection. Statements are prepared on first use and reused; a dropped connection is
// re-established on the next statement, so a database restart costs the requests in flight only.
class PostgresSession : public SqlSession {
public:
    // address is a libpq connection string or "postgresql://" URI. Null with the reason (never
    // the password) in error when the database cannot be reached.
    static std::unique_ptr<PostgresSession> open(const std::string& address, std::string& error);
    ~PostgresSession() override;

    Dialect dialect() const override { return Dialect::Postgres; }
    SqlResult run(std::string_view sql, const std::vector<SqlValue>& values) override;
    bool begin() override;
    bool commit() override;
    void rollback() override;
    bool lastFailureIsTransient() const override { return lastTransient_; }

private:
    explicit PostgresSession(pg_conn* connection) : connection_(connection) {}
    bool reconnectIfLost();

    pg_conn* connection_;
    std::unordered_map<std::string, std::string> statementNames_;
    bool inTransaction_ = false;
    bool lastTransient_ = false;
};

}  // namespace gameserver
