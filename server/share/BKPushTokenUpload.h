#pragma once

#include <string>

#include "server/data/BKDataRcv.h"
#include "server/net/BKInterfaceUpload.h"

// The push token of this device and its upload: sent once a user id is known and until one
// upload succeeds; a token reported again after that is kept but not sent. Main thread only.
class BKPushTokenUpload : public BKInterfaceUploadDelegate {
public:
    BKPushTokenUpload();

    const std::string& getPushToken() const { return pushToken_; }
    void setPushToken(const std::string& token) { pushToken_ = token; }
    const BKDataRcv& getUploadResult() const { return uploadResult_; }

    // Uploads the held token if it is due; there is no later attempt by itself.
    void uploadToken(bool userKnown);

    void uploadTokenDidFinish(const BKDataRcv& result, BKNetInterface*) override;

private:
    BKDataRcv uploadResult_;
    BKInterfaceUpload interface_;
    std::string pushToken_;
};
