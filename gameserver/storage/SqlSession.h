#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace gameserver {

using SqlValue = std::variant<std::int64_t, std::string>;
using SqlRow = std::vector<std::optional<std::string>>;

// What one statement gave back: its rows as text (NULL as an empty optional), or the failure.
struct SqlResult {
    bool ok = false;
    // The back end's text; for logs only, never shown to a client.
    std::string error;
    std::vector<SqlRow> rows;

    std::int64_t integer(std::size_t row, std::size_t column) const;
    std::string text(std::size_t row, std::size_t column) const;
};

// One connection to the database. Every statement's values are bound as parameters written
// $1, $2, ... in the order they first appear: both back ends read that form, so the game's
// queries are written once. Not shared between threads; the pool hands each request its own.
class SqlSession {
public:
    enum class Dialect { Sqlite, Postgres };

    virtual ~SqlSession() = default;
    virtual Dialect dialect() const = 0;
    virtual SqlResult run(std::string_view sql, const std::vector<SqlValue>& values) = 0;
    // A write transaction. On SQLite it takes the write lock at once, so two writers never
    // deadlock upgrading from a read; on PostgreSQL rows are locked as they are written.
    virtual bool begin() = 0;
    virtual bool commit() = 0;
    virtual void rollback() = 0;
    // True when the last failure was a conflict with another transaction worth retrying.
    virtual bool lastFailureIsTransient() const = 0;
};

}  // namespace gameserver
