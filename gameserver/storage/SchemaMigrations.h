#pragma once

#include <string>

#include "gameserver/storage/SqlSession.h"

namespace gameserver {

// The numbered steps from an empty database to the current schema. Each start applies the steps
// a database has not seen, all in one transaction under a lock, so several servers starting
// against one PostgreSQL database at once agree on the result.
class SchemaMigrations {
public:
    // Empty on success, else what failed.
    static std::string apply(SqlSession& session);
    static int latestVersion();
};

}  // namespace gameserver
