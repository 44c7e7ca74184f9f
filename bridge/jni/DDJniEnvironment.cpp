#include "bridge/jni/DDJniEnvironment.h"

#include <atomic>

namespace {

// Set on the loading thread before any other call; read on the main thread.
std::atomic<JavaVM*> storedVM{nullptr};

}  // namespace

void DDJniEnvironment::setJavaVM(JavaVM* vm) {
    storedVM.store(vm);
}

JavaVM* DDJniEnvironment::javaVM() {
    return storedVM.load();
}

JNIEnv* DDJniEnvironment::currentEnv() {
    JavaVM* vm = javaVM();
    if (!vm) {
        return nullptr;
    }
    void* env = nullptr;
    if (vm->GetEnv(&env, kVersion) != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}
