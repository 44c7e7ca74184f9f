#pragma once

class BKFriendLivesPoll;

// The friends' lives polls of the whole process: one pair of polls, whichever screen starts or
// stops them, and one place the lobby's light and badge read the answers from.
namespace KZFriendLives {

BKFriendLivesPoll& polls();

}  // namespace KZFriendLives
