#pragma once

#include <jni.h>

// The Java VM the bridge calls into, stored by the library's load hook.
class DDJniEnvironment {
public:
    // The version the bridge asks of the VM for every thread's environment.
    static constexpr jint kVersion = JNI_VERSION_1_4;

    static void setJavaVM(JavaVM* vm);
    static JavaVM* javaVM();
    // The calling thread's environment; null when there is no VM or the thread is not attached
    // to it.
    static JNIEnv* currentEnv();
};
