#pragma once

#include <string>
#include <vector>

#include "bridge/DDFBFriend.h"

// Receives the answers of the Facebook calls; every operation does nothing unless overridden.
// Answers arrive on the main thread; a receiver copies what it needs and does its screen work
// at the next frame. A delegate that is destroyed while registered is unregistered, so a late
// answer is dropped rather than delivered to a dead object.
class DDFacebookDelegate {
public:
    virtual ~DDFacebookDelegate();

    virtual void fbShareScoreDidFinish() {}
    virtual void fbShareScoreDidFailed() {}
    virtual void fbSharePictureDidFailed() {}
    virtual void fbSharePictureDidFinish() {}
    virtual void fbShareAppLinkDidFailed() {}
    virtual void fbShareAppLinkDidFinish() {}
    virtual void fbSendRequstDidFinish(const std::string& /*result*/) {}
    virtual void fbSendRequstDidFailed(const std::string& /*error*/) {}
    virtual void fbGetFriendsDidFailed(const std::string& /*error*/) {}
    virtual void fbGetFriendsDidFinish(const std::vector<DDFBFriend>& /*friends*/) {}
    virtual void fbLoginDidFailed(const std::string& /*error*/) {}
    // The fourth text is passed along by the platform and read by nobody.
    virtual void fbLoginDidFinish(const std::string& /*userId*/, const std::string& /*name*/,
                                  const std::string& /*pictureUrl*/, const std::string& /*unused*/,
                                  const std::string& /*accessToken*/, double /*expiration*/) {}
};
