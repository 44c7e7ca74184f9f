/*
 * Runs a login from request to stored answer, with one flag that login sets and loginDidFinished
 * clears.
 */
#include "server/share/BKLoginKeeper.h"

#include "engine/core/NotificationCenter.h"
#include "server/data/BKDataSendLogin.h"
#include "server/data/BKLoginDataFile.h"

BKLoginKeeper::BKLoginKeeper() {
    interface_.setDelegate(this);
    BKLoginDataFile::restore(loginData_);
}

void BKLoginKeeper::login() {
    if (loggingIn_) {
        return;
    }
    // Set before the request goes out, so an answer delivered during the call would still leave it
    // cleared.
    loggingIn_ = true;
    loginProgress_ = 0.0;
    BKDataSendLogin data;
    data.fillData();
    interface_.login(data);
}

bool BKLoginKeeper::serializeLoginData() const {
    return BKLoginDataFile::save(loginData_);
}

void BKLoginKeeper::loginProgressDidChanged(double progress, BKNetInterface*) {
    loginProgress_ = progress;
}

void BKLoginKeeper::loginDidFinished(const BKDataRcvLogin& result, BKNetInterface*) {
    // Cleared on failure as well, or no later login could start.
    loggingIn_ = false;
    if (result.status == 1) {
        if (secondsPerLifeHandler_) {
            secondsPerLifeHandler_(result.secondsPerLife);
        }
        loginData_ = result;
        serializeLoginData();
    }
    // After a failure the object is the earlier data, so the notification alone does not tell
    // observers that the login succeeded.
    engine::NotificationCenter::getInstance().postNotification("NOTIFICATION_LOGGED_IN",
                                                               &loginData_);
}
