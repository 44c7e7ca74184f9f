/*
 * Sends the held token when it is due and records the answer, whose status decides whether a later
 * call sends again.
 */
#include "server/share/BKPushTokenUpload.h"

#include "server/data/BKDataSendUploadToken.h"

BKPushTokenUpload::BKPushTokenUpload() {
    interface_.setDelegate(this);
}

void BKPushTokenUpload::uploadToken(bool userKnown) {
    if (pushToken_.empty() || uploadResult_.status == 1 || !userKnown) {
        return;
    }
    BKDataSendUploadToken data;
    data.fillData(pushToken_);
    interface_.uploadToken(data);
}

void BKPushTokenUpload::uploadTokenDidFinish(const BKDataRcv& result, BKNetInterface*) {
    // Any status but 1 leaves the next uploadToken call free to send.
    uploadResult_.status = result.status;
    uploadResult_.message = result.message;
}
