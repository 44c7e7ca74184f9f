/*
 * Carries Facebook calls to the back end and its answers back to a single shared delegate slot. A
 * call that expects an answer fills the slot and then starts the platform operation; the matching
 * did... operation later reads the slot and forwards the result. Answers carry no mark of the call
 * they belong to, and the slot stays filled after one is delivered. Request data takes another
 * path, through the notification center.
 */
#include "bridge/DDFacebook.h"

#include "bridge/DDBridge.h"
#include "engine/base/String.h"
#include "engine/core/NotificationCenter.h"

// The delegate is stored before the back end is called, so even an answer given during the call
// reaches the new delegate. The other calls that take a delegate and reach the back end keep this
// order.
void DDFacebook::login(DDFacebookDelegate* delegate) {
    delegateFacebook = delegate;
    DDBridge::backend().loginFB();
}

// Leaves the registered delegate in place, so an answer still on its way is delivered.
void DDFacebook::logout() {
    DDBridge::backend().logoutFB();
}

// Replaces whatever delegate an earlier call left: if A logs in and B asks for friends before the
// login answer arrives, B receives both answers. Passing null drops them.
void DDFacebook::getFriends(DDFacebookDelegate* delegate) {
    delegateFacebook = delegate;
    DDBridge::backend().getFriendsFB();
}

void DDFacebook::sendRequest(const char* first, const char* second, const char* third,
                             const char* message, const char* fifth, DDFacebookDelegate* delegate) {
    delegateFacebook = delegate;
    DDBridge::backend().sendRequestFB(first, second, third, message, fifth);
}

bool DDFacebook::isSessionOpen() {
    return DDBridge::backend().isSessionOpenFB();
}

void DDFacebook::shareAppLink(const char* first, const char* second, DDFacebookDelegate* delegate) {
    delegateFacebook = delegate;
    DDBridge::backend().shareAppLinkFB(first, second);
}

void DDFacebook::sharePicture(const char* first, const char* second, DDFacebookDelegate* delegate) {
    delegateFacebook = delegate;
    DDBridge::backend().sharePictureFB(first, second);
}

// Neither registers the delegate nor answers it, so a caller must not wait for a result.
void DDFacebook::shareScore(DDFacebookDelegate* /*delegate*/) {}

void DDFacebook::didLoginFinish(const std::string& userId, const std::string& name,
                                const std::string& pictureUrl, const std::string& unused,
                                const std::string& accessToken, double expiration) {
    if (delegateFacebook) {
        delegateFacebook->fbLoginDidFinish(userId, name, pictureUrl, unused, accessToken,
                                           expiration);
    }
}

void DDFacebook::didLoginFail(const std::string& error) {
    if (delegateFacebook) {
        delegateFacebook->fbLoginDidFailed(error);
    }
}

void DDFacebook::didGetFriendsFinish(const std::vector<DDFBFriend>& friends) {
    if (delegateFacebook) {
        delegateFacebook->fbGetFriendsDidFinish(friends);
    }
}

void DDFacebook::didGetFriendsFail(const std::string& error) {
    if (delegateFacebook) {
        delegateFacebook->fbGetFriendsDidFailed(error);
    }
}

void DDFacebook::didSendRequestFinish(const std::string& result) {
    if (delegateFacebook) {
        delegateFacebook->fbSendRequstDidFinish(result);
    }
}

void DDFacebook::didSendRequestFail(const std::string& error) {
    if (delegateFacebook) {
        delegateFacebook->fbSendRequstDidFailed(error);
    }
}

void DDFacebook::didSharePictureFinish() {
    if (delegateFacebook) {
        delegateFacebook->fbSharePictureDidFinish();
    }
}

void DDFacebook::didSharePictureFail() {
    if (delegateFacebook) {
        delegateFacebook->fbSharePictureDidFailed();
    }
}

void DDFacebook::didShareAppLinkFinish() {
    if (delegateFacebook) {
        delegateFacebook->fbShareAppLinkDidFinish();
    }
}

void DDFacebook::didShareAppLinkFail() {
    if (delegateFacebook) {
        delegateFacebook->fbShareAppLinkDidFailed();
    }
}

void DDFacebook::didReceiveRequestData(const std::string& data) {
    // Empty data posts nothing, so observers can count on a text with content.
    if (!data.empty()) {
        engine::NotificationCenter::getInstance().postNotification(kRequestNotification,
                                                                   engine::String::create(data));
    }
}
