#pragma once

#include <string>
#include <vector>

#include "bridge/DDFBFriend.h"
#include "server/data/BKDataSend.h"

// A Facebook account to bind to this player, as the Facebook login reported it, and the
// Facebook ids of the player's friends as "[id,id]" ("[]" for none).
class BKDataSendBindFacebook : public BKDataSend {
public:
    using BKDataSend::fillData;
    // The common parameters, then the Facebook login's answer and the friend list it led to.
    bool fillData(const std::string& userId, const std::string& name,
                  const std::string& accessToken, double expiration,
                  const std::vector<DDFBFriend>& friends);

    // "[" + the friends' ids joined by "," + "]", without quotes.
    static std::string friendIds(const std::vector<DDFBFriend>& friends);

    std::string facebookuid;
    std::string nickname;
    std::string accesstoken;
    std::string fbuids;
    double expirationdate = 0.0;
};
