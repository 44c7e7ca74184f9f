#include "Classes/UI/KZFriendLives.h"

#include "server/share/BKFriendLivesPoll.h"

namespace KZFriendLives {

BKFriendLivesPoll& polls() {
    // Never destroyed, as the other process-wide services: polls may answer until the end.
    static BKFriendLivesPoll* shared = new BKFriendLivesPoll();
    return *shared;
}

}  // namespace KZFriendLives
