/*
 * Posts the login and turns its body into a record for the delegate; a failed transfer delivers
 * the record unfilled.
 */
#include "server/net/BKNetTransformLogin.h"

#include "server/json/BKJsonParser.h"
#include "server/net/BKRequestParameters.h"

void BKNetTransformLogin::login(const BKDataSendLogin& data) {
    // With true, the login would be held back for the very login it is meant to perform.
    post(kLogin, "/user/login/v1.0", BKRequestParameters::login(data), data, false);
}

void BKNetTransformLogin::progressDidChanged(SHSupports::SHHttpRequest* request) {
    // Progress does not pass through the base's answer, so the delegate is checked here.
    if (delegate_) {
        delegate_->loginProgressDidChanged(request->getResponse().progress, nullptr);
    }
}

void BKNetTransformLogin::deliverAnswer(int id, const std::string* body) {
    if (id != kLogin) {
        return;
    }
    BKDataRcvLogin result;
    if (body) {
        BKJsonParser::parseLogin(*body, result);
    }
    delegate_->loginDidFinished(result, nullptr);
}
