#pragma once

#include <cstdint>
#include <string>

namespace gameserver {

// Everything an operator can set, with the values a fresh install runs on. The same record comes
// from the configuration file, the environment and the command line, in that order of strength.
struct ServerSettings {
    // Network front.
    // The address the game is built to find its server at.
    std::string listen = "127.0.0.1:8260";
    int ioThreads = 1;
    // Each waits on the database for one request at a time; on SQLite the requests waiting
    // together share one commit, so more of them means more writes a second.
    int workerThreads = 16;
    int maxConnections = 4096;
    int maxBodyBytes = 262144;
    int maxHeaderBytes = 8192;
    int requestTimeoutSeconds = 15;
    int shutdownGraceSeconds = 10;

    // Storage: "sqlite://PATH" or a libpq "postgresql://..." address; empty means the default
    // SQLite file in the XDG data directory.
    std::string database;

    // Lives.
    int secondsPerLife = 600;
    int maxAsksPerDay = 50;
    int maxGiftsPerDay = 50;

    // Offer wall (the coin shop's button).
    std::string offerWallUrl;
    bool offerWallOn = false;
    int offerWallRatePercent = 100;

    // Interstitial pacing: games between interstitials and minimum seconds between them.
    int interstitialGames = 1;
    double interstitialSeconds = 1.0;

    // The update offer: clients below latestVersion are offered it, below minimumVersion forced.
    std::string latestVersion;
    std::string minimumVersion;
    std::string downloadUrl;

    bool maintenance = false;
    bool coinSale = false;

    // Address that checks a Facebook access token; empty accepts every token (development).
    std::string facebookVerifyUrl;
};

}  // namespace gameserver
