/*
 * Clears the slot only when it holds this object, leaving another delegate's registration alone.
 */
#include "bridge/DDFacebookDelegate.h"

#include "bridge/DDFacebook.h"

DDFacebookDelegate::~DDFacebookDelegate() {
    if (DDFacebook::delegateFacebook == this) {
        DDFacebook::delegateFacebook = nullptr;
    }
}
