#pragma once

#include <string>

#include "server/data/BKDataSend.h"

// A Facebook account to bind to this player, as the Facebook login reported it, and the
// Facebook ids of the friends who play as "[id,id]" ("[]" for none).
class BKDataSendBindFacebook : public BKDataSend {
public:
    std::string facebookuid;
    std::string nickname;
    std::string accesstoken;
    std::string fbuids;
    double expirationdate = 0.0;
};
