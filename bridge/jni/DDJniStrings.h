#pragma once

#include <jni.h>

#include <string>

// Strings across JNI as UTF-16, whole: the VM's "modified UTF-8" would split characters beyond
// U+FFFF (emoji in a player's name) into invalid UTF-8 and turn a NUL into two bytes.
class DDJniStrings {
public:
    // A new local reference; null for a null text, and null with the VM's exception cleared
    // when the VM cannot make the string. Invalid UTF-8 becomes U+FFFD.
    static jstring toJava(JNIEnv* env, const char* text);
    // UTF-8 text of a Java string; "" for a null reference. An unpaired surrogate becomes U+FFFD.
    static std::string fromJava(JNIEnv* env, jstring text);
};
