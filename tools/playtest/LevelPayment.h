#pragma once

#include "Classes/IntegerPreferences.h"
#include "LevelOutcome.h"

// The coins a level just played leaves the player, in the stored "SANDBOX_COINS".
class LevelPayment {
public:
    // Until the game's own level end credits the coins, this pays them as that end is to pay
    // them: twice the gold collected for a win, the gold once for a loss.
    static void settle(const LevelOutcome& outcome, IntegerPreferences& preferences,
                       int newPlayerCoins);
};
