#pragma once

#include "server/net/BKInterfaceUploadDelegate.h"
#include "server/net/BKNetInterface.h"
#include "server/net/BKNetTransformUpload.h"

// The push-token upload and the Facebook binding for one holder. Uploads go out only while an
// outer delegate is set.
class BKInterfaceUpload : public BKNetInterface, public BKInterfaceUploadDelegate {
public:
    BKInterfaceUpload();

    void uploadToken(const BKDataSendUploadToken& data);
    void uploadFacebook(const BKDataSendBindFacebook& data);
    void cancelUploadToken() { transform_.cancelUploadToken(); }
    void cancelUploadFacebook() { transform_.cancelUploadFacebook(); }

    virtual BKInterfaceUploadDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(BKInterfaceUploadDelegate* delegate) { delegate_ = delegate; }

    void uploadTokenDidFinish(const BKDataRcv& result, BKNetInterface*) override;
    void uploadFacebookDidFinish(const BKDataRcvBindFacebook& result, BKNetInterface*) override;

private:
    BKNetTransformUpload transform_;
    BKInterfaceUploadDelegate* delegate_ = nullptr;
};
