// The natives the Java side calls, named by the JNI rule for the classes DDJni, PubShareService
// and GravelurkRenderer of package org.gravelurk.bridge, and the library's load hook. Each converts
// what Java passes and hands it to the wrapper's answer operation on the calling thread (the
// Java side calls on the game's main thread).

#include <jni.h>

#include <optional>
#include <string>
#include <vector>

#include "bridge/DDAD.h"
#include "bridge/DDApplication.h"
#include "bridge/DDBridge.h"
#include "bridge/DDFBFriend.h"
#include "bridge/DDFacebook.h"
#include "bridge/DDWeixin.h"
#include "bridge/jni/DDJniBackend.h"
#include "bridge/jni/DDJniEnvironment.h"
#include "bridge/jni/DDJniStrings.h"
#include "bridge/jni/DDRendererEntry.h"
#include "engine/base/Log.h"

namespace {

std::string text(JNIEnv* env, jstring value) {
    return DDJniStrings::fromJava(env, value);
}

// For the callbacks where a null reference means "nothing" rather than "empty".
std::optional<std::string> optionalText(JNIEnv* env, jstring value) {
    if (!value) {
        return std::nullopt;
    }
    return DDJniStrings::fromJava(env, value);
}

const char* pointerTo(const std::optional<std::string>& value) {
    return value ? value->c_str() : nullptr;
}

// Reads the friends array: the field ids come from the class of the first element, so an
// element of another class, or a null one, cannot be read with them and is left out.
bool readFriends(JNIEnv* env, jobjectArray array, std::vector<DDFBFriend>& out) {
    const jsize count = array ? env->GetArrayLength(array) : 0;
    if (count == 0) {
        return true;
    }
    jobject first = env->GetObjectArrayElement(array, 0);
    if (!first) {
        env->ExceptionClear();
        return false;
    }
    jclass type = env->GetObjectClass(first);
    env->DeleteLocalRef(first);
    const jfieldID installed = env->GetFieldID(type, "bInstalled", "Z");
    const jfieldID uid = installed ? env->GetFieldID(type, "uid", "Ljava/lang/String;") : nullptr;
    const jfieldID devices = uid ? env->GetFieldID(type, "devices", "Ljava/lang/String;") : nullptr;
    if (!devices) {
        env->ExceptionClear();
        env->DeleteLocalRef(type);
        return false;
    }
    for (jsize i = 0; i < count; ++i) {
        jobject element = env->GetObjectArrayElement(array, i);
        if (!element || !env->IsInstanceOf(element, type)) {
            env->DeleteLocalRef(element);
            continue;
        }
        DDFBFriend pal;
        pal.installed = env->GetBooleanField(element, installed) == JNI_TRUE;
        auto* uidText = static_cast<jstring>(env->GetObjectField(element, uid));
        auto* devicesText = static_cast<jstring>(env->GetObjectField(element, devices));
        pal.uid = text(env, uidText);
        pal.devices = text(env, devicesText);
        env->DeleteLocalRef(uidText);
        env->DeleteLocalRef(devicesText);
        env->DeleteLocalRef(element);
        out.push_back(std::move(pal));
    }
    env->DeleteLocalRef(type);
    return true;
}

jint onLoad(JavaVM* vm) {
    DDJniEnvironment::setJavaVM(vm);
    DDBridge::setBackend(std::make_unique<DDJniBackend>());
    return DDJniEnvironment::kVersion;
}

}  // namespace

extern "C" {

// The hook of the shared library the app loads.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    return onLoad(vm);
}

// The same hook when the bridge is linked into the program that starts the VM (the tests):
// System.loadLibrary("gravelurk") then finds the library built in. The VM asks such a hook for
// version 1.8 at least.
JNIEXPORT jint JNICALL JNI_OnLoad_gravelurk(JavaVM* vm, void* /*reserved*/) {
    onLoad(vm);
    return JNI_VERSION_1_8;
}

JNIEXPORT void JNICALL Java_org_gravelurk_bridge_DDJni_nativeFbLoginDidFinish(
    JNIEnv* env, jclass, jstring userId, jstring name, jstring pictureUrl, jstring unused,
    jstring accessToken, jdouble expiration) {
    DDFacebook::didLoginFinish(text(env, userId), text(env, name), text(env, pictureUrl),
                               text(env, unused), text(env, accessToken), expiration);
}

JNIEXPORT void JNICALL Java_org_gravelurk_bridge_DDJni_nativeFbLoginDidFailed(JNIEnv* env, jclass,
                                                                              jstring error) {
    DDFacebook::didLoginFail(text(env, error));
}

JNIEXPORT void JNICALL Java_org_gravelurk_bridge_DDJni_nativeFbGetFriendsDidFinish(
    JNIEnv* env, jclass, jobjectArray friends) {
    std::vector<DDFBFriend> list;
    if (!readFriends(env, friends, list)) {
        engine::logWarning("Facebook friends whose fields cannot be read");
        DDFacebook::didGetFriendsFail("the friends list cannot be read");
        return;
    }
    DDFacebook::didGetFriendsFinish(list);
}

JNIEXPORT void JNICALL Java_org_gravelurk_bridge_DDJni_nativeFbGetFriendsDidFailed(JNIEnv* env,
                                                                                   jclass,
                                                                                   jstring error) {
    DDFacebook::didGetFriendsFail(text(env, error));
}

JNIEXPORT void JNICALL Java_org_gravelurk_bridge_DDJni_nativeFbSendRequstDidFinish(JNIEnv* env,
                                                                                   jclass,
                                                                                   jstring result) {
    DDFacebook::didSendRequestFinish(text(env, result));
}

JNIEXPORT void JNICALL Java_org_gravelurk_bridge_DDJni_nativeFbSendRequstDidFailed(JNIEnv* env,
                                                                                   jclass,
                                                                                   jstring error) {
    DDFacebook::didSendRequestFail(text(env, error));
}

JNIEXPORT void JNICALL Java_org_gravelurk_bridge_DDJni_nativeFbSharePictureDidFinish(JNIEnv*,
                                                                                     jclass) {
    DDFacebook::didSharePictureFinish();
}

JNIEXPORT void JNICALL Java_org_gravelurk_bridge_DDJni_nativeFbSharePictureDidFailed(JNIEnv*,
                                                                                     jclass) {
    DDFacebook::didSharePictureFail();
}

JNIEXPORT void JNICALL Java_org_gravelurk_bridge_DDJni_nativeFbShareAppLinkDidFinish(JNIEnv*,
                                                                                     jclass) {
    DDFacebook::didShareAppLinkFinish();
}

JNIEXPORT void JNICALL Java_org_gravelurk_bridge_DDJni_nativeFbShareAppLinkDidFailed(JNIEnv*,
                                                                                     jclass) {
    DDFacebook::didShareAppLinkFail();
}

JNIEXPORT void JNICALL Java_org_gravelurk_bridge_DDJni_nativeDidReceiveFacebookRequestData(
    JNIEnv* env, jclass, jstring data) {
    DDFacebook::didReceiveRequestData(text(env, data));
}

JNIEXPORT void JNICALL Java_org_gravelurk_bridge_DDJni_nativeDidReceiveRemoteNotification(
    JNIEnv* env, jclass, jstring content, jstring key) {
    const std::optional<std::string> contentText = optionalText(env, content);
    const std::optional<std::string> keyText = optionalText(env, key);
    DDApplication::didReceiveRemoteNotification(pointerTo(contentText), pointerTo(keyText));
}

JNIEXPORT void JNICALL
Java_org_gravelurk_bridge_DDJni_nativeDidRegisterForRemoteNotificationsWithDeviceToken(
    JNIEnv* env, jclass, jstring token) {
    const std::optional<std::string> tokenText = optionalText(env, token);
    DDApplication::didRegisterForRemoteNotificationsWithDeviceToken(pointerTo(tokenText));
}

JNIEXPORT void JNICALL Java_org_gravelurk_bridge_DDJni_nativeWeixinShareAppLinkDidFinished(
    JNIEnv* env, jclass, jint code, jstring message) {
    const std::string messageText = text(env, message);
    DDWeixin::didShareAppLinkFinish(code, messageText.c_str());
}

JNIEXPORT void JNICALL Java_org_gravelurk_bridge_PubShareService_changeTotalMoney(JNIEnv*, jclass,
                                                                                  jint amount) {
    DDAD::changeTotalMoney(amount);
}

// The renderer calls this each time its drawing surface exists, with its size in pixels.
JNIEXPORT void JNICALL Java_org_gravelurk_bridge_GravelurkRenderer_nativeInit(JNIEnv*, jclass,
                                                                              jint width,
                                                                              jint height) {
    DDRendererEntry::surfaceCreated(width, height);
}

JNIEXPORT void JNICALL Java_org_gravelurk_bridge_PubShareService_pictureDidSave(JNIEnv*, jclass) {}

}  // extern "C"
