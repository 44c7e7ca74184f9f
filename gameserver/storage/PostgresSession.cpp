/*
 * Runs the store's SQL over one libpq connection. run() sees to the connection first, prepares a
 * text the first time it meets it, then executes it by name and copies the answer out. begin(),
 * commit() and rollback() go through run() as well and keep inTransaction_, which decides whether
 * a lost connection may be reopened. lastTransient_ holds the verdict on the latest run(), so it
 * has to be read before the next statement.
 */
#include "gameserver/storage/PostgresSession.h"

#include <libpq-fe.h>

#include <cstring>

namespace gameserver {
namespace {

// Serialisation failures and deadlocks: the transaction did nothing and may simply run again.
bool isTransientState(const char* state) {
    // The state is null when the failure did not come from the server, such as a dropped
    // connection.
    return state && (std::strcmp(state, "40001") == 0 || std::strcmp(state, "40P01") == 0);
}

// libpq messages end in a newline and may carry detail lines: "ERROR: x\nLINE 1: y" becomes
// "ERROR: x".
std::string firstLine(const char* message) {
    std::string text = message ? message : "";
    if (std::size_t end = text.find('\n'); end != std::string::npos) {
        text.resize(end);
    }
    return text;
}

}  // namespace

std::unique_ptr<PostgresSession> PostgresSession::open(const std::string& address,
                                                       std::string& error) {
    pg_conn* connection = PQconnectdb(address.c_str());
    if (!connection || PQstatus(connection) != CONNECTION_OK) {
        error = "cannot connect to PostgreSQL: " +
                firstLine(connection ? PQerrorMessage(connection) : "out of memory");
        // A failed connect still leaves an object to free, and null is accepted. The message is
        // copied first because it lives inside the connection.
        PQfinish(connection);
        return nullptr;
    }
    std::unique_ptr<PostgresSession> session(new PostgresSession(connection));
    SqlResult quiet = session->run("SET client_min_messages = warning", {});
    if (!quiet.ok) {
        error = "cannot set up the PostgreSQL session: " + quiet.error;
        return nullptr;
    }
    return session;
}

PostgresSession::~PostgresSession() {
    PQfinish(connection_);
}

bool PostgresSession::reconnectIfLost() {
    if (PQstatus(connection_) == CONNECTION_OK) {
        return true;
    }
    PQreset(connection_);
    // Prepared statements belong to the server's session and are gone after a reset, so run() has
    // to prepare each again, counting from s1.
    statementNames_.clear();
    inTransaction_ = false;
    return PQstatus(connection_) == CONNECTION_OK;
}

SqlResult PostgresSession::run(std::string_view sql, const std::vector<SqlValue>& values) {
    SqlResult result;
    lastTransient_ = false;
    // Outside a transaction a lost connection is reopened; inside one the transaction is gone
    // with it, and the caller must hear of that rather than carry on half-done.
    if (!inTransaction_ && !reconnectIfLost()) {
        result.error = firstLine(PQerrorMessage(connection_));
        // Nothing was sent, so the work can be tried again.
        lastTransient_ = true;
        return result;
    }
    std::string key(sql);
    auto named = statementNames_.find(key);
    if (named == statementNames_.end()) {
        // A failed prepare adds no entry, so its number is used again by the next one.
        std::string name = "s" + std::to_string(statementNames_.size() + 1);
        // No parameter types are given: the server infers them from the statement, which lets
        // integers travel as text.
        PGresult* prepared = PQprepare(connection_, name.c_str(), key.c_str(), 0, nullptr);
        bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
        if (!ok) {
            result.error = firstLine(PQresultErrorMessage(prepared));
            lastTransient_ = isTransientState(PQresultErrorField(prepared, PG_DIAG_SQLSTATE));
        }
        PQclear(prepared);
        if (!ok) {
            return result;
        }
        named = statementNames_.emplace(std::move(key), std::move(name)).first;
    }
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (const SqlValue& value : values) {
        if (const auto* number = std::get_if<std::int64_t>(&value)) {
            texts.push_back(std::to_string(*number));
        } else {
            texts.push_back(std::get<std::string>(value));
        }
    }
    // Filled only once texts is complete, since the pointers reach into its strings and must hold
    // until the call returns.
    std::vector<const char*> pointers;
    std::vector<int> lengths;
    std::vector<int> formats(texts.size(), 0);
    for (const std::string& text : texts) {
        pointers.push_back(text.c_str());
        lengths.push_back(static_cast<int>(text.size()));
    }
    PGresult* answer =
        PQexecPrepared(connection_, named->second.c_str(), static_cast<int>(texts.size()),
                       pointers.data(), lengths.data(), formats.data(), 0);
    ExecStatusType status = PQresultStatus(answer);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        result.ok = true;
        int rows = PQntuples(answer);
        int columns = PQnfields(answer);
        result.rows.reserve(static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            SqlRow row;
            for (int c = 0; c < columns; ++c) {
                // PQgetvalue gives an empty string for NULL, so only this test keeps the two
                // apart.
                if (PQgetisnull(answer, r, c)) {
                    row.emplace_back();
                } else {
                    row.emplace_back(
                        std::string(PQgetvalue(answer, r, c),
                                    static_cast<std::size_t>(PQgetlength(answer, r, c))));
                }
            }
            result.rows.push_back(std::move(row));
        }
    } else {
        result.error = firstLine(PQresultErrorMessage(answer));
        const char* state = PQresultErrorField(answer, PG_DIAG_SQLSTATE);
        // Losing the connection during the statement also counts as transient.
        lastTransient_ = isTransientState(state) || PQstatus(connection_) != CONNECTION_OK;
    }
    PQclear(answer);
    return result;
}

bool PostgresSession::begin() {
    if (!run("BEGIN", {}).ok) {
        return false;
    }
    // Set after BEGIN has succeeded, so that BEGIN itself may still reconnect.
    inTransaction_ = true;
    return true;
}

bool PostgresSession::commit() {
    bool ok = run("COMMIT", {}).ok;
    inTransaction_ = false;
    return ok;
}

void PostgresSession::rollback() {
    // ROLLBACK goes through run(), which overwrites lastTransient_; the verdict on the failure
    // that led here is kept and put back.
    bool transient = lastTransient_;
    if (PQstatus(connection_) == CONNECTION_OK) {
        run("ROLLBACK", {});
    }
    inTransaction_ = false;
    lastTransient_ = transient;
}

}  // namespace gameserver
