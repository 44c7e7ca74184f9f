/*
 * Clears the slot only when it holds this object, leaving another delegate's registration alone.
 */
#include "bridge/DDWeixinDelegate.h"

#include "bridge/DDWeixin.h"

DDWeixinDelegate::~DDWeixinDelegate() {
    if (DDWeixin::delegate == this) {
        DDWeixin::delegate = nullptr;
    }
}
