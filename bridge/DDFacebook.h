#pragma once

#include <string>
#include <vector>

#include "bridge/DDFBFriend.h"
#include "bridge/DDFacebookDelegate.h"

// Facebook through the platform. Each call that expects an answer registers its delegate
// first: the last caller wins, and an answer goes to whoever is registered when it arrives.
// Main thread only.
class DDFacebook {
public:
    // The receiver of every Facebook answer; not owned; null at start.
    static inline DDFacebookDelegate* delegateFacebook = nullptr;

    static void login(DDFacebookDelegate* delegate);
    static void logout();
    static void getFriends(DDFacebookDelegate* delegate);
    // The game passes its message as the fourth text and the others empty.
    static void sendRequest(const char* first, const char* second, const char* third,
                            const char* message, const char* fifth, DDFacebookDelegate* delegate);
    static bool isSessionOpen();
    static void shareAppLink(const char* first, const char* second, DDFacebookDelegate* delegate);
    static void sharePicture(const char* first, const char* second, DDFacebookDelegate* delegate);
    // The platform has no such service; kept so that callers need not know.
    static void shareScore(DDFacebookDelegate* delegate);

    // Answers from the platform, each dropped when no delegate is registered.
    static void didLoginFinish(const std::string& userId, const std::string& name,
                               const std::string& pictureUrl, const std::string& unused,
                               const std::string& accessToken, double expiration);
    static void didLoginFail(const std::string& error);
    static void didGetFriendsFinish(const std::vector<DDFBFriend>& friends);
    static void didGetFriendsFail(const std::string& error);
    static void didSendRequestFinish(const std::string& result);
    static void didSendRequestFail(const std::string& error);
    static void didSharePictureFinish();
    static void didSharePictureFail();
    static void didShareAppLinkFinish();
    static void didShareAppLinkFail();
    // Request data that came with a Facebook link; a non-empty text is posted as
    // kRequestNotification with a string object.
    static void didReceiveRequestData(const std::string& data);

    static constexpr const char* kRequestNotification = "DDFACEBOOK_NOTIFICATION_REQUEST";
};
