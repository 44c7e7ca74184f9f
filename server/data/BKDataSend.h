#pragma once

#include <string>

// The parameters every request to the game server carries. Derived records add their own and
// call this fillData first; the parameters are fixed when a request is made from them.
class BKDataSend {
public:
    // The user id and session of the login data, the app's version and the device's language.
    bool fillData();

    // 0 until a login answer or the saved login data gives one.
    int userid = 0;
    // Empty until a login succeeds in this run.
    std::string sessionid;
    std::string version;
    std::string lang;
};
