/*
 * Relays the two uploads to one transform and their answers back to the outer delegate. The
 * constructor makes this object the transform's delegate, so the outer delegate is checked here,
 * both before sending and again when an answer arrives.
 */
#include "server/net/BKInterfaceUpload.h"

BKInterfaceUpload::BKInterfaceUpload() {
    transform_.setDelegate(this);
}

void BKInterfaceUpload::uploadToken(const BKDataSendUploadToken& data) {
    if (delegate_) {
        transform_.uploadToken(data);
    }
}

void BKInterfaceUpload::uploadFacebook(const BKDataSendBindFacebook& data) {
    if (delegate_) {
        transform_.uploadFacebook(data);
    }
}

void BKInterfaceUpload::uploadTokenDidFinish(const BKDataRcv& result, BKNetInterface*) {
    if (delegate_) {
        delegate_->uploadTokenDidFinish(result, this);
    }
}

void BKInterfaceUpload::uploadFacebookDidFinish(const BKDataRcvBindFacebook& result,
                                                BKNetInterface*) {
    if (delegate_) {
        delegate_->uploadFacebookDidFinish(result, this);
    }
}
