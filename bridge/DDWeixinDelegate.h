#pragma once

#include "bridge/DDWXErrCode.h"

// Receives the answer of a WeChat share; does nothing unless overridden. Like the Facebook
// delegate, one destroyed while registered is unregistered.
class DDWeixinDelegate {
public:
    virtual ~DDWeixinDelegate();

    virtual void shareAppLinkDidFinished(DDWXErrCode /*code*/, const char* /*message*/) {}
};
