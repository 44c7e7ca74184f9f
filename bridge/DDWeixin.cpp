/*
 * Sends a WeChat share to the back end and routes its answer to the delegate stored just before
 * the call.
 */
#include "bridge/DDWeixin.h"

#include "bridge/DDBridge.h"

void DDWeixin::shareAppLink(DDWeixinDelegate* receiver, const char* title, const char* description,
                            const char* url, DDWXScene scene, const char* image) {
    delegate = receiver;
    reqType = kShareAppLinkRequest;
    DDBridge::backend().shareAppLinkWX(title, description, url, scene, image);
}

bool DDWeixin::isInstalled() {
    return DDBridge::backend().isInstalledWX();
}

bool DDWeixin::isTimeLineSupported() {
    return DDBridge::backend().isTimeLineSupportedWX();
}

void DDWeixin::didShareAppLinkFinish(int code, const char* message) {
    if (delegate && reqType == kShareAppLinkRequest) {
        // The enum's underlying type is int, so codes without a named constant survive the cast.
        // The delegate gets an empty text in place of a null message.
        delegate->shareAppLinkDidFinished(static_cast<DDWXErrCode>(code), message ? message : "");
    }
}
