#pragma once

#include <functional>

#include "server/data/BKDataRcvLogin.h"
#include "server/net/BKInterfaceLogin.h"

// The player's login to the game server, kept by the shared data for the whole process: one
// login at a time, the login data and its saved copy ("login.json"), and the progress of the
// running login. Every request takes its user id and session from here, and requests that need
// a player wait on it.
//
// Made with the shared data, when it restores the saved login data: a player known from an
// earlier run needs no login to send requests (the server then sees an empty session until a
// login answers). A failed login keeps the earlier data; every answer, success or not, posts
// "NOTIFICATION_LOGGED_IN" with the login data as its object. Main thread only.
class BKLoginKeeper : public BKInterfaceLoginDelegate {
public:
    BKLoginKeeper();

    // Starts a login unless one is running.
    void login();
    // True while no user id is known.
    bool isNeedLogin() const { return loginData_.game.uid == 0; }
    double getLoginProgress() const { return loginProgress_; }
    const BKDataRcvLogin& getLoginData() const { return loginData_; }
    // Saves the login data as "login.json"; false when it could not be written.
    bool serializeLoginData() const;

    // Told the refill period of a successful answer before the answer is kept (the lives
    // engine stores it and re-arms its reminder).
    void setSecondsPerLifeHandler(std::function<void(unsigned)> handler) {
        secondsPerLifeHandler_ = std::move(handler);
    }

    void loginProgressDidChanged(double progress, BKNetInterface*) override;
    void loginDidFinished(const BKDataRcvLogin& result, BKNetInterface*) override;

private:
    bool loggingIn_ = false;
    BKInterfaceLogin interface_;
    BKDataRcvLogin loginData_;
    double loginProgress_ = 0.0;
    std::function<void(unsigned)> secondsPerLifeHandler_;
};
