/*
 * Turns each platform operation into one static Java call, made through a DDJniCall that lives
 * only for that operation. Operations with no argument or a single text go through the four
 * private helpers, while the others build the call themselves and spell out its signature. All of
 * them use the class named by classPath_. No operation reports failure to its caller: a call that
 * cannot be made, or that throws, yields nothing, false, an empty string or 0.
 */
#include "bridge/jni/DDJniBackend.h"

#include "bridge/jni/DDJniCall.h"

namespace {

// JNI descriptors: argument types inside the brackets, then the result, with V for void and Z for
// boolean. They must match the Java declarations exactly, since a method is looked up by name and
// descriptor together.
constexpr const char* kVoid = "()V";
constexpr const char* kBoolean = "()Z";
constexpr const char* kString = "()Ljava/lang/String;";
constexpr const char* kTextToVoid = "(Ljava/lang/String;)V";

}  // namespace

void DDJniBackend::callVoid(const char* method) {
    DDJniCall(classPath_.c_str(), method, kVoid).callVoid();
}

bool DDJniBackend::callBoolean(const char* method) {
    return DDJniCall(classPath_.c_str(), method, kBoolean).callBoolean();
}

// The temporary call object lives until the end of the full expression, so the Java result is
// already copied into a std::string when its local reference is released.
std::string DDJniBackend::callString(const char* method) {
    return DDJniCall(classPath_.c_str(), method, kString).callString();
}

void DDJniBackend::callWithText(const char* method, const char* text) {
    // The call needs a name here because text() must run on the same object that makes the call:
    // it holds the argument's reference and, if the string cannot be made, stops the call.
    DDJniCall call(classPath_.c_str(), method, kTextToVoid);
    call.callVoid(call.text(text));
}

void DDJniBackend::loginFB() {
    callVoid("loginFB");
}

void DDJniBackend::logoutFB() {
    callVoid("logoutFB");
}

void DDJniBackend::getFriendsFB() {
    callVoid("getFriendsFB");
}

void DDJniBackend::sendRequestFB(const char* first, const char* second, const char* third,
                                 const char* message, const char* fifth) {
    // The arguments go through a variadic JNI function, so the compiler cannot check them against
    // the descriptor. Their number, order and types must be kept in step with it by hand, here and
    // in the calls below.
    DDJniCall call(classPath_.c_str(), "sendRequestFB",
                   "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                   "Ljava/lang/String;)V");
    call.callVoid(call.text(first), call.text(second), call.text(third), call.text(message),
                  call.text(fifth));
}

// False can also mean that the Java call failed.
bool DDJniBackend::isSessionOpenFB() {
    return callBoolean("isSessionOpenFB");
}

void DDJniBackend::shareAppLinkFB(const char* first, const char* second) {
    DDJniCall call(classPath_.c_str(), "shareAppLinkFB", "(Ljava/lang/String;Ljava/lang/String;)V");
    call.callVoid(call.text(first), call.text(second));
}

void DDJniBackend::sharePictureFB(const char* first, const char* second) {
    DDJniCall call(classPath_.c_str(), "sharePictureFB", "(Ljava/lang/String;Ljava/lang/String;)V");
    call.callVoid(call.text(first), call.text(second));
}

void DDJniBackend::shareAppLinkWX(const char* title, const char* description, const char* url,
                                  int scene, const char* image) {
    DDJniCall call(classPath_.c_str(), "shareAppLinkWX",
                   "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ILjava/lang/String;)V");
    call.callVoid(call.text(title), call.text(description), call.text(url),
                  static_cast<jint>(scene), call.text(image));
}

bool DDJniBackend::isInstalledWX() {
    return callBoolean("isInstalledWX");
}

bool DDJniBackend::isTimeLineSupportedWX() {
    return callBoolean("isTimeLineSupportedWX");
}

void DDJniBackend::setLocalNotification(int id, const char* title, const char* text, int seconds) {
    DDJniCall call(classPath_.c_str(), "setLocalNotification",
                   "(ILjava/lang/String;Ljava/lang/String;I)V");
    call.callVoid(static_cast<jint>(id), call.text(title), call.text(text),
                  static_cast<jint>(seconds));
}

void DDJniBackend::cancelLocalNotification(int id) {
    DDJniCall(classPath_.c_str(), "cancelLocalNotification", "(I)V")
        .callVoid(static_cast<jint>(id));
}

void DDJniBackend::openURL(const char* url) {
    callWithText("openURL", url);
}

// This and the getters below return "" both when Java answers null or an empty string and when the
// call fails.
std::string DDJniBackend::getAppVersion() {
    return callString("getAppVersion");
}

std::string DDJniBackend::getAppID() {
    return callString("getAppID");
}

std::string DDJniBackend::getLanguageCode() {
    return callString("getLanguageCode");
}

std::string DDJniBackend::getCountryCode() {
    return callString("getCountryCode");
}

std::string DDJniBackend::getDeviceID() {
    return callString("getDeviceID");
}

std::string DDJniBackend::getDeviceMac() {
    return callString("getDeviceMac");
}

std::string DDJniBackend::getDeviceName() {
    return callString("getDeviceName");
}

long long DDJniBackend::boundsOfTexts(const char* text, const char* font, float size, int width,
                                      int height) {
    // J is a 64-bit result; 0 also stands for a failed call.
    DDJniCall call(classPath_.c_str(), "boundsOfTexts",
                   "(Ljava/lang/String;Ljava/lang/String;FII)J");
    // Variadic calls promote float to double, which is what the VM reads for an F argument.
    return call.callLong(call.text(text), call.text(font), static_cast<jdouble>(size),
                         static_cast<jint>(width), static_cast<jint>(height));
}

void DDJniBackend::showTJ() {
    callVoid("showTJ");
}

void DDJniBackend::showExitConfirmDlg() {
    callVoid("showExitConfirmDlg");
}

void DDJniBackend::shareByEmailWithFile(const char* file, const char* /*subject*/,
                                        const char* /*body*/) {
    callWithText("shareByEmailWithFile", file);
}

void DDJniBackend::saveToAlbumWithFile(const char* file) {
    callWithText("saveToAlbumWithFile", file);
}

void DDJniBackend::showPickPhotoWindow() {
    callVoid("showPickPhotoWindow");
}
