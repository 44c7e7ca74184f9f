/*
 * Starts one Java VM inside the test process and gives tests simple ways to set the Java side's
 * fields, read its recorded calls and run code within a native method. The VM starts on first use
 * with JNI checking on, and is kept for the rest of the process. All it prints goes to a text in
 * memory, where tests look for warnings. The JNIEnv is that of the thread that started the VM, so
 * all helpers that use it must be called on that thread.
 */
#include "JavaVirtualMachine.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

// The VM handles SIGSEGV itself (null checks, safepoints) and allocates its own memory for the
// life of the process; under AddressSanitizer both must be left to it.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\nleak:libzip.so\n";
}

namespace {

// Guards the printed text, because the VM may print from its own threads.
std::mutex outputLock;
std::string& printed() {
    static std::string text;
    return text;
}

// The VM calls this in place of vfprintf. The stream is ignored, so normal and error output end up
// in one text. A message longer than 4095 characters is cut, while the returned length is the full
// one, as vfprintf would count it.
jint JNICALL collect(FILE*, const char* format, va_list arguments) {
    char buffer[4096];
    const int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    const std::lock_guard<std::mutex> hold(outputLock);
    printed() += buffer;
    return length;
}

// A native is registered as a plain function pointer, which cannot carry captures, so the body to
// run is handed over through this static.
std::function<void(JNIEnv*)>& probeBody() {
    static std::function<void(JNIEnv*)> body;
    return body;
}

void JNICALL runProbe(JNIEnv* env, jclass) {
    probeBody()(env);
}

struct Started {
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
};

Started start() {
    // The option below points into this string, so it must live until the VM has been created.
    std::string classPath = std::string("-Djava.class.path=") + GRAVELURK_BRIDGE_JAR;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
        // No files under /tmp/hsperfdata_* from every test process.
        {const_cast<char*>("-XX:-UsePerfData"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&collect)},
    };
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_8;
    arguments.nOptions = static_cast<jint>(std::size(options));
    arguments.options = options;
    // An option the VM does not know makes the start fail instead of being silently ignored.
    arguments.ignoreUnrecognized = JNI_FALSE;
    Started started;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&started.vm, &env, &arguments) != JNI_OK) {
        ADD_FAILURE() << "the Java VM did not start";
        return {};
    }
    started.env = static_cast<JNIEnv*>(env);
    jclass probe = started.env->FindClass("org/gravelurk/bridge/NativeProbe");
    // Binds the native by pointer. runProbe has internal linkage, so the VM could not find it by a
    // JNI name.
    const JNINativeMethod run = {const_cast<char*>("run"), const_cast<char*>("()V"),
                                 reinterpret_cast<void*>(&runProbe)};
    if (!probe || started.env->RegisterNatives(probe, &run, 1) != JNI_OK) {
        ADD_FAILURE() << "NativeProbe is missing";
    }
    started.env->DeleteLocalRef(probe);
    return started;
}

const Started& started() {
    // Initialized once, on the first call. A failed start is kept as well and not tried again.
    static const Started vm = start();
    return vm;
}

// The caller owns the returned local reference and must delete it.
jclass ddjni(JNIEnv* env) {
    jclass type = env->FindClass(JavaVirtualMachine::kDDJni);
    EXPECT_NE(type, nullptr);
    return type;
}

}  // namespace

JavaVM* JavaVirtualMachine::vm() {
    return started().vm;
}

JNIEnv* JavaVirtualMachine::env() {
    return started().env;
}

const std::string& JavaVirtualMachine::output() {
    return printed();
}

void JavaVirtualMachine::clearOutput() {
    const std::lock_guard<std::mutex> hold(outputLock);
    printed().clear();
}

void JavaVirtualMachine::setString(const char* field, const char* value) {
    JNIEnv* e = env();
    // NewStringUTF reads modified UTF-8, so ordinary UTF-8 text is fine up to U+FFFF but not
    // beyond. A null value sets the field to null.
    jstring text = value ? e->NewStringUTF(value) : nullptr;
    setObject(field, "Ljava/lang/String;", text);
    e->DeleteLocalRef(text);
}

void JavaVirtualMachine::setObject(const char* field, const char* signature, jobject value) {
    JNIEnv* e = env();
    jclass type = ddjni(e);
    // The signature must be the field's declared type exactly, or the lookup fails. The static
    // field keeps the object alive, so the caller may delete its own reference afterwards.
    e->SetStaticObjectField(type, e->GetStaticFieldID(type, field, signature), value);
    e->DeleteLocalRef(type);
}

void JavaVirtualMachine::setBoolean(const char* field, bool value) {
    JNIEnv* e = env();
    jclass type = ddjni(e);
    e->SetStaticBooleanField(type, e->GetStaticFieldID(type, field, "Z"),
                             value ? JNI_TRUE : JNI_FALSE);
    e->DeleteLocalRef(type);
}

void JavaVirtualMachine::setLong(const char* field, jlong value) {
    JNIEnv* e = env();
    jclass type = ddjni(e);
    e->SetStaticLongField(type, e->GetStaticFieldID(type, field, "J"), value);
    e->DeleteLocalRef(type);
}

std::vector<std::string> JavaVirtualMachine::takeCalls() {
    JNIEnv* e = env();
    jclass type = ddjni(e);
    auto* calls = static_cast<jobjectArray>(e->CallStaticObjectMethod(
        type, e->GetStaticMethodID(type, "takeCalls", "()[Ljava/lang/String;")));
    EXPECT_FALSE(e->ExceptionCheck());
    std::vector<std::string> result;
    for (jsize i = 0; calls && i < e->GetArrayLength(calls); ++i) {
        auto* call = static_cast<jstring>(e->GetObjectArrayElement(calls, i));
        const char* chars = e->GetStringUTFChars(call, nullptr);
        result.emplace_back(chars);
        e->ReleaseStringUTFChars(call, chars);
        // Deleted in each round, so that a long record does not exceed the local reference
        // capacity and cause a warning in the test that reads it.
        e->DeleteLocalRef(call);
    }
    e->DeleteLocalRef(calls);
    e->DeleteLocalRef(type);
    return result;
}

// The fields are static and outlive a test, so any new field a test can set must be cleared here
// too, or its value leaks into the next test.
void JavaVirtualMachine::resetJavaSide() {
    for (const char* field : {"appVersion", "appID", "languageCode", "countryCode", "deviceID",
                              "deviceMac", "deviceName", "throwingMethod"}) {
        setString(field, nullptr);
    }
    for (const char* field : {"sessionOpen", "installedWX", "timeLineSupportedWX"}) {
        setBoolean(field, false);
    }
    setLong("textBounds", 0);
    setObject("friends", "[Ljava/lang/Object;", nullptr);
    setObject("loginAnswer", "[Ljava/lang/String;", nullptr);
    setObject("shareAnswerCode", "Ljava/lang/Integer;", nullptr);
    // Called only to empty the record of calls left by an earlier test.
    takeCalls();
}

void JavaVirtualMachine::runInsideNativeMethod(std::function<void(JNIEnv*)> body) {
    JNIEnv* e = env();
    probeBody() = std::move(body);
    jclass probe = e->FindClass("org/gravelurk/bridge/NativeProbe");
    // Java's call method invokes the native run, which leads to runProbe and the body. The detour
    // through Java gives the body a real native frame whose local references the VM counts.
    e->CallStaticVoidMethod(probe, e->GetStaticMethodID(probe, "call", "()V"));
    EXPECT_FALSE(e->ExceptionCheck());
    e->DeleteLocalRef(probe);
    // The body may refer to the caller's local variables, so it is not kept after the call.
    probeBody() = nullptr;
}
