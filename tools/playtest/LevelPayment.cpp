/*
 * Adds a level's gold to the stored coins: with 500 coins, 120 gold makes 740 after a win and 620
 * after a loss.
 */
#include "LevelPayment.h"

#include "support/store/SHStoredKeys.h"

void LevelPayment::settle(const LevelOutcome& outcome, IntegerPreferences& preferences,
                          int newPlayerCoins) {
    const int coins = preferences.getIntegerForKey(SHStoredKeys::kCoins, newPlayerCoins);
    const int reward = outcome.won ? 2 * outcome.goldEarned : outcome.goldEarned;
    preferences.setIntegerForKey(SHStoredKeys::kCoins, coins + reward);
}
