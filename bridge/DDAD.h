#pragma once

// The offer wall: coins the player earns there are credited to the game's coin balance.
class DDAD {
public:
    static void showTJ();
    // Adds amount (negative lowers the balance) to the stored coins, flushes the preferences
    // and posts kNotification.
    static void changeTotalMoney(int amount);

    static constexpr const char* kNotification = "DDAD_NOTIFICATION_TJ";
    // The bridge sits below the game's stored-key catalogue, so it names the coin key and its
    // default itself; a test holds them equal to the catalogue's.
    static constexpr const char* kCoinsKey = "SANDBOX_COINS";
    static constexpr int kDefaultCoins = 500;
};
