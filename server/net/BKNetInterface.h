#pragma once

#include "engine/base/Ref.h"

// What every feature interface of the game-server client carries: an id and an opaque pointer
// for its holder to tell its interfaces apart in a shared callback.
class BKNetInterface : public engine::Ref {
public:
    virtual int getRequestID() const { return requestID_; }
    virtual void setRequestID(int requestID) { requestID_ = requestID; }
    virtual void* getUserData() const { return userData_; }
    virtual void setUserData(void* userData) { userData_ = userData; }

private:
    int requestID_ = 0;
    void* userData_ = nullptr;
};
