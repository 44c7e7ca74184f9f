#pragma once

#include "server/data/BKDataRcvLogin.h"

// The saved login data: the player, the offer wall and the pacing, enciphered in the file cache
// under "login.json", so that the player's identity survives a restart before the next login.
class BKLoginDataFile {
public:
    static constexpr const char* kCacheKey = "login.json";

    // False when nothing could be written; the old file then stays whole.
    static bool save(const BKDataRcvLogin& data);
    // Fills the saved records into data; false, with data untouched, when the file is missing,
    // unreadable or not valid JSON once deciphered.
    static bool restore(BKDataRcvLogin& data);
};
