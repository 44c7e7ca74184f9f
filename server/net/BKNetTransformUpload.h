#pragma once

#include <string>

#include "server/data/BKDataSendBindFacebook.h"
#include "server/data/BKDataSendUploadToken.h"
#include "server/net/BKInterfaceUploadDelegate.h"
#include "server/net/BKNetTransform.h"

// The push token and the Facebook binding. The token goes out at once (its caller sends it only
// once a user id is known); the binding waits for a login.
class BKNetTransformUpload : public BKNetTransform {
public:
    enum RequestId { kUploadToken = 0, kUploadFacebook };

    void uploadToken(const BKDataSendUploadToken& data);
    void uploadFacebook(const BKDataSendBindFacebook& data);
    void cancelUploadToken() { cancelRequest(kUploadToken); }
    void cancelUploadFacebook() { cancelRequest(kUploadFacebook); }

    virtual BKInterfaceUploadDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(BKInterfaceUploadDelegate* delegate) { delegate_ = delegate; }

private:
    bool hasDelegate() const override { return delegate_ != nullptr; }
    void deliverAnswer(int id, const std::string* body) override;

    BKInterfaceUploadDelegate* delegate_ = nullptr;
};
