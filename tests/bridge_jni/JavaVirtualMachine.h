#pragma once

#include <jni.h>

#include <functional>
#include <string>
#include <vector>

// The one VM of the test process, started on first use on the calling (main) thread with the
// bridge's Java side on its class path and the VM's own JNI checks on. Everything the VM
// prints goes into output(), so a test sees the checks' warnings.
class JavaVirtualMachine {
public:
    static JavaVM* vm();
    static JNIEnv* env();
    static const std::string& output();
    static void clearOutput();

    // Static members of the Java class DDJni that the tests set and read.
    static void setString(const char* field, const char* value);
    static void setBoolean(const char* field, bool value);
    static void setLong(const char* field, jlong value);
    static void setObject(const char* field, const char* signature, jobject value);
    // The calls DDJni received since the last take, in order.
    static std::vector<std::string> takeCalls();
    // Puts DDJni's results and answers back to none.
    static void resetJavaSide();

    // Runs body inside a native method that Java calls (NativeProbe.run).
    static void runInsideNativeMethod(std::function<void(JNIEnv*)> body);

    static constexpr const char* kDDJni = "org/gravelurk/bridge/DDJni";
};
