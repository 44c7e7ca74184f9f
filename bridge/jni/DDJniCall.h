#pragma once

#include <jni.h>

#include <string>
#include <vector>

// One call of a static Java method, from finding the class to releasing every local reference
// it made. Any step that fails — no VM or no environment on this thread, no such class or
// method, a string the VM cannot make, a Java exception — leaves no exception pending and
// gives the neutral result (nothing, false, "", 0). Local references (the class, argument
// strings, a returned string) are released when the call object goes, after the call.
class DDJniCall {
public:
    DDJniCall(const char* classPath, const char* method, const char* signature);
    ~DDJniCall();
    DDJniCall(const DDJniCall&) = delete;
    DDJniCall& operator=(const DDJniCall&) = delete;

    // A Java string argument, kept until the call object goes; null stays null.
    jstring text(const char* value);

    template <typename... Arguments>
    void callVoid(Arguments... arguments) {
        if (ready()) {
            env_->CallStaticVoidMethod(class_, method_, arguments...);
            settle();
        }
    }
    template <typename... Arguments>
    bool callBoolean(Arguments... arguments) {
        if (!ready()) {
            return false;
        }
        const jboolean result = env_->CallStaticBooleanMethod(class_, method_, arguments...);
        return settle() && result == JNI_TRUE;
    }
    template <typename... Arguments>
    jlong callLong(Arguments... arguments) {
        if (!ready()) {
            return 0;
        }
        const jlong result = env_->CallStaticLongMethod(class_, method_, arguments...);
        return settle() ? result : 0;
    }
    template <typename... Arguments>
    std::string callString(Arguments... arguments) {
        if (!ready()) {
            return {};
        }
        jobject result = env_->CallStaticObjectMethod(class_, method_, arguments...);
        if (result) {
            locals_.push_back(result);
        }
        return settle() ? stringOf(result) : std::string();
    }

private:
    // False when the call cannot be made; an argument string that failed counts too.
    bool ready() const { return env_ && method_ && !failed_; }
    // Clears and reports an exception the Java method threw; false when there was one.
    bool settle();
    std::string stringOf(jobject result);

    JNIEnv* env_ = nullptr;
    jclass class_ = nullptr;
    jmethodID method_ = nullptr;
    bool failed_ = false;
    std::string name_;
    std::vector<jobject> locals_;
};
