/*
 * Serves as the delegate for both the Facebook and the Weixin wrappers and puts their answers into
 * one list, so a test can compare content and order in a single step. Values that the text leaves
 * out are kept in separate fields. It declares no destructor, so the unregistering that takes
 * place when it is destroyed comes from its base classes.
 */
#pragma once

#include <string>
#include <vector>

#include "bridge/DDFacebookDelegate.h"
#include "bridge/DDWeixinDelegate.h"

// Writes every answer it receives as one line, "operation(argument,...)", in arrival order.
class RecordingDelegate : public DDFacebookDelegate, public DDWeixinDelegate {
public:
    std::vector<std::string> answers;
    // Holds the latest list only; a new answer replaces it, while the lines in answers add up.
    std::vector<DDFBFriend> friends;
    double expiration = 0.0;

    void fbShareScoreDidFinish() override { answers.push_back("fbShareScoreDidFinish()"); }
    void fbShareScoreDidFailed() override { answers.push_back("fbShareScoreDidFailed()"); }
    void fbSharePictureDidFailed() override { answers.push_back("fbSharePictureDidFailed()"); }
    void fbSharePictureDidFinish() override { answers.push_back("fbSharePictureDidFinish()"); }
    void fbShareAppLinkDidFailed() override { answers.push_back("fbShareAppLinkDidFailed()"); }
    void fbShareAppLinkDidFinish() override { answers.push_back("fbShareAppLinkDidFinish()"); }
    // The recorded name repeats the spelling of the overridden method, and expected lines in tests
    // must use that same spelling.
    void fbSendRequstDidFinish(const std::string& result) override {
        answers.push_back("fbSendRequstDidFinish(" + result + ")");
    }
    void fbSendRequstDidFailed(const std::string& error) override {
        answers.push_back("fbSendRequstDidFailed(" + error + ")");
    }
    void fbGetFriendsDidFailed(const std::string& error) override {
        answers.push_back("fbGetFriendsDidFailed(" + error + ")");
    }
    void fbGetFriendsDidFinish(const std::vector<DDFBFriend>& list) override {
        friends = list;
        answers.push_back("fbGetFriendsDidFinish(" + std::to_string(list.size()) + ")");
    }
    void fbLoginDidFailed(const std::string& error) override {
        answers.push_back("fbLoginDidFailed(" + error + ")");
    }
    void fbLoginDidFinish(const std::string& userId, const std::string& name,
                          const std::string& pictureUrl, const std::string& unused,
                          const std::string& accessToken, double date) override {
        // The date is missing from the line below, so a test has to compare it through this field.
        expiration = date;
        answers.push_back("fbLoginDidFinish(" + userId + "," + name + "," + pictureUrl + "," +
                          unused + "," + accessToken + ")");
    }
    // The message must not be null, since it is appended to a std::string. The code is written as
    // its number, for example -2.
    void shareAppLinkDidFinished(DDWXErrCode code, const char* message) override {
        answers.push_back("shareAppLinkDidFinished(" + std::to_string(code) + "," + message + ")");
    }
};
