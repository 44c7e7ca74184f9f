/*
 * Gives a test a throwaway database and lets it run SQL there behind the server's back. The
 * constructor makes a temporary folder and composes the address; a PostgreSQL database is created,
 * and later dropped, through the cluster's own "postgres" database. Queries then go to the SQLite
 * file or to PostgreSQL, over a new connection per call.
 */
#include "TestDatabase.h"

#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

namespace {

// A failed connection, a failed statement and an empty result all come back as "", so callers
// cannot tell them apart.
std::string runPostgres(const std::string& address, const std::string& sql) {
    PGconn* connection = PQconnectdb(address.c_str());
    std::string value;
    if (PQstatus(connection) == CONNECTION_OK) {
        PGresult* result = PQexec(connection, sql.c_str());
        if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0) {
            value = PQgetvalue(result, 0, 0);
        }
        PQclear(result);
    }
    // libpq wants PQfinish even after a failed connect, so it stands outside the status check.
    PQfinish(connection);
    return value;
}

}  // namespace

TestDatabase::TestDatabase(const std::string& backend) : backend_(backend) {
    const char* scratch = std::getenv("TEST_TMPDIR");
    std::string pattern =
        (std::filesystem::path(scratch && *scratch ? scratch : "/tmp") / "gameserver-XXXXXX")
            .string();
    folder_ = mkdtemp(pattern.data()) ? pattern : std::string();
    if (backend == "sqlite") {
        address_ = "sqlite://" + folder_ + "/game.db";
        return;
    }
    const char* cluster = std::getenv("GRAVELURK_TEST_POSTGRES");
    if (!cluster || !*cluster) {
        // The address and name_ both stay empty here, so the destructor has no database to drop.
        return;
    }
    static std::atomic<int> counter{0};
    cluster_ = cluster;
    // The process id separates test processes running side by side and the counter separates
    // databases within one: the first in process 4242 is gameserver_4242_1.
    name_ = "gameserver_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
    runPostgres(cluster_ + "/postgres", "CREATE DATABASE " + name_);
    address_ = cluster_ + "/" + name_;
}

TestDatabase::~TestDatabase() {
    if (!name_.empty()) {
        // FORCE ends sessions still open on the database, which would otherwise make the drop
        // fail.
        runPostgres(cluster_ + "/postgres", "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string TestDatabase::query(const std::string& sql) const {
    if (backend_ != "sqlite") {
        return runPostgres(address_, sql);
    }
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open(address_.substr(9).c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0)) {
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        // The statement has to go first: sqlite3_close refuses to close a connection that still
        // has one.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}
