/*
 * Turns a database address into a ready GameStore. The prefix picks the back end, the sessions are
 * opened one by one, the first of them migrates the schema, and all go into a pool that the store
 * owns. Any failure returns null with the reason in error.
 */
#include "gameserver/storage/StoreOpener.h"

#include "gameserver/storage/PostgresSession.h"
#include "gameserver/storage/SchemaMigrations.h"
#include "gameserver/storage/SqliteSession.h"

namespace gameserver {

std::unique_ptr<GameStore> StoreOpener::open(const std::string& address, int connections,
                                             std::string& error) {
    const std::string sqlitePrefix = "sqlite://";
    bool sqlite = address.rfind(sqlitePrefix, 0) == 0;
    bool postgres = address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0;
    if (!sqlite && !postgres) {
        error = "the database address must begin with sqlite:// or postgresql://";
        return nullptr;
    }
    std::string path = sqlite ? address.substr(sqlitePrefix.size()) : std::string();
    if (sqlite && path.empty()) {
        error = "sqlite:// needs a file path, as in sqlite:///var/lib/gravelurk/game.db";
        return nullptr;
    }
    std::vector<std::unique_ptr<SqlSession>> sessions;
    for (int i = 0; i < connections; ++i) {
        std::unique_ptr<SqlSession> session;
        if (sqlite) {
            session = SqliteSession::open(path, error);
        } else {
            session = PostgresSession::open(address, error);
        }
        // Sessions opened so far are closed as the vector goes away.
        if (!session) {
            return nullptr;
        }
        // The schema is brought up to date before a second connection reads it.
        if (i == 0) {
            if (std::string failure = SchemaMigrations::apply(*session); !failure.empty()) {
                error = failure;
                return nullptr;
            }
        }
        sessions.push_back(std::move(session));
    }
    // The flag turns group commits on for SQLite only.
    return std::make_unique<GameStore>(std::make_unique<SessionPool>(std::move(sessions)), sqlite);
}

}  // namespace gameserver
