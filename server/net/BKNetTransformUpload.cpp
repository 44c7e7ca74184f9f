/*
 * Posts the two uploads and parses each answer into its own record type. They differ in login
 * handling: the token goes out at once, while the Facebook binding waits for a known player.
 */
#include "server/net/BKNetTransformUpload.h"

#include "server/json/BKJsonParser.h"
#include "server/net/BKRequestParameters.h"

void BKNetTransformUpload::uploadToken(const BKDataSendUploadToken& data) {
    // With false, a 401 is delivered as the answer instead of starting a new login.
    post(kUploadToken, "/user/iospush/create/v1.0", BKRequestParameters::uploadToken(data), data,
         false);
}

void BKNetTransformUpload::uploadFacebook(const BKDataSendBindFacebook& data) {
    post(kUploadFacebook, "/friend/bind/facebook/v1.0", BKRequestParameters::bindFacebook(data),
         data, true);
}

void BKNetTransformUpload::deliverAnswer(int id, const std::string* body) {
    if (id == kUploadToken) {
        BKDataRcv result;
        if (body) {
            BKJsonParser::parseResult(*body, result);
        }
        delegate_->uploadTokenDidFinish(result, nullptr);
    } else if (id == kUploadFacebook) {
        BKDataRcvBindFacebook result;
        if (body) {
            BKJsonParser::parseBindFacebook(*body, result);
        }
        delegate_->uploadFacebookDidFinish(result, nullptr);
    }
}
