/*
 * Resolves the class and method of one static Java call, makes its string arguments and deals with
 * its outcome. The steps share their state through members: a null method_ or a set failed_ makes
 * the header's call templates skip the call.
 */
#include "bridge/jni/DDJniCall.h"

#include "bridge/jni/DDJniEnvironment.h"
#include "bridge/jni/DDJniStrings.h"
#include "engine/base/Log.h"

DDJniCall::DDJniCall(const char* classPath, const char* method, const char* signature)
    : env_(DDJniEnvironment::currentEnv()), name_(std::string(classPath) + "." + method) {
    if (!env_) {
        return;
    }
    class_ = env_->FindClass(classPath);
    if (!class_) {
        // A failed lookup leaves a Java exception pending, and most JNI functions must not be
        // called until it is cleared.
        env_->ExceptionClear();
        engine::logWarning("Java class " + std::string(classPath) + " not found");
        return;
    }
    method_ = env_->GetStaticMethodID(class_, method, signature);
    if (!method_) {
        env_->ExceptionClear();
        engine::logWarning("Java method " + name_ + " " + signature + " not found");
    }
}

DDJniCall::~DDJniCall() {
    if (!env_) {
        return;
    }
    for (jobject local : locals_) {
        env_->DeleteLocalRef(local);
    }
    if (class_) {
        env_->DeleteLocalRef(class_);
    }
}

jstring DDJniCall::text(const char* value) {
    if (!env_ || !value) {
        return nullptr;
    }
    jstring string = DDJniStrings::toJava(env_, value);
    if (!string) {
        // A null value goes to Java as null, but a string that could not be made blocks the whole
        // call, so Java does not get a null in its place.
        failed_ = true;
        return nullptr;
    }
    locals_.push_back(string);
    return string;
}

// Runs only after ready() has held, so env_ is not null.
bool DDJniCall::settle() {
    if (!env_->ExceptionCheck()) {
        return true;
    }
    // The stack trace goes to the VM's error stream, where the platform's log collects it.
    env_->ExceptionDescribe();
    env_->ExceptionClear();
    engine::logWarning("Java method " + name_ + " threw; its result is ignored");
    return false;
}

std::string DDJniCall::stringOf(jobject result) {
    // The method was found by its signature, so a result is a Java string.
    return DDJniStrings::fromJava(env_, static_cast<jstring>(result));
}
