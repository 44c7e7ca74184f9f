#pragma once

#include "bridge/DDWXErrCode.h"
#include "bridge/DDWXScene.h"
#include "bridge/DDWeixinDelegate.h"

// WeChat sharing through the platform. Main thread only.
class DDWeixin {
public:
    // The kind of the pending request; only a shared app link has an answer.
    enum RequestType { kNoRequest = 0, kShareAppLinkRequest = 1 };

    // The receiver of the share's answer; not owned.
    static inline DDWeixinDelegate* delegate = nullptr;
    static inline int reqType = kNoRequest;

    // image may be null.
    static void shareAppLink(DDWeixinDelegate* receiver, const char* title, const char* description,
                             const char* url, DDWXScene scene, const char* image = nullptr);
    static bool isInstalled();
    static bool isTimeLineSupported();

    // The share's answer; dropped unless a share app link request is pending and a delegate
    // is registered.
    static void didShareAppLinkFinish(int code, const char* message);
};
