#pragma once

#include "server/data/BKDataRcv.h"
#include "server/data/BKDataRcvBindFacebook.h"

class BKNetInterface;

// Answers of the two uploads; status 1 on success.
class BKInterfaceUploadDelegate {
public:
    virtual ~BKInterfaceUploadDelegate() = default;
    virtual void uploadTokenDidFinish(const BKDataRcv&, BKNetInterface*) {}
    virtual void uploadFacebookDidFinish(const BKDataRcvBindFacebook&, BKNetInterface*) {}
};
