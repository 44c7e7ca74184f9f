#pragma once

#include <memory>
#include <string>

#include "gameserver/storage/GameStore.h"

namespace gameserver {

// Opens the store a database address names — "sqlite://PATH" (the file is created on first
// start) or "postgresql://..." / "postgres://..." (a libpq URI) — with `connections` pooled
// connections, and brings its schema up to date.
class StoreOpener {
public:
    static std::unique_ptr<GameStore> open(const std::string& address, int connections,
                                           std::string& error);
};

}  // namespace gameserver
