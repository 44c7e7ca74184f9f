#pragma once

#include "server/data/BKDataRcvLogin.h"

class BKNetInterface;

// The login's progress (0..1) while it runs, then its one answer.
class BKInterfaceLoginDelegate {
public:
    virtual ~BKInterfaceLoginDelegate() = default;
    virtual void loginProgressDidChanged(double, BKNetInterface*) {}
    virtual void loginDidFinished(const BKDataRcvLogin& result, BKNetInterface* interface) = 0;
};
