#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gameserver {

// How a storage operation ended. Failed means the database could not do it (nothing changed);
// the others are answers about the game.
enum class StoreStatus { Ok, Failed, LimitReached };

struct PlayerRecord {
    std::uint32_t uid = 0;
    std::string nickname;
};

struct FriendRecord {
    std::uint32_t uid = 0;
    std::string nickname;
    std::uint64_t facebookUid = 0;
};

template <typename Value>
struct StoreOutcome {
    StoreStatus status = StoreStatus::Failed;
    Value value{};

    bool ok() const { return status == StoreStatus::Ok; }
};

enum class SessionCheck { Valid, Invalid, Failed };

}  // namespace gameserver
