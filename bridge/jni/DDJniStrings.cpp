/*
 * Converts between UTF-8 and Java's UTF-16 by way of code points. It works on UTF-16 units because
 * JNI's own UTF functions use modified UTF-8, which encodes characters above U+FFFF differently.
 */
#include "bridge/jni/DDJniStrings.h"

#include <vector>

#include "engine/platform/Utf8.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(jchar unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(jchar unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

jstring DDJniStrings::toJava(JNIEnv* env, const char* text) {
    if (!text) {
        return nullptr;
    }
    std::vector<jchar> units;
    for (char32_t point : engine::decodeUtf8(text)) {
        if (point > 0xFFFF) {
            // A surrogate pair carries 20 bits, ten in each half: U+1F600 leaves 0xF600, which
            // gives 0xD83D and 0xDE00.
            point -= 0x10000;
            units.push_back(static_cast<jchar>(0xD800 + (point >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + (point & 0x3FF)));
        } else {
            units.push_back(static_cast<jchar>(point));
        }
    }
    jstring result = env->NewString(units.data(), static_cast<jsize>(units.size()));
    if (!result) {
        env->ExceptionClear();
    }
    return result;
}

std::string DDJniStrings::fromJava(JNIEnv* env, jstring text) {
    if (!text) {
        return {};
    }
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (!units) {
        env->ExceptionClear();
        return {};
    }
    std::u32string points;
    points.reserve(static_cast<std::size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        const jchar unit = units[i];
        // The length test comes before the look ahead, so a high surrogate at the end reads
        // nothing past it. 0xD83D 0xDE00 joins to 0x10000 + 0xF400 + 0x200 = U+1F600.
        if (isHighSurrogate(unit) && i + 1 < length && isLowSurrogate(units[i + 1])) {
            points.push_back(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                             (static_cast<char32_t>(units[i + 1]) - 0xDC00));
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            // Half a pair is no character by itself; the unit after it is still read in its own
            // right.
            points.push_back(kReplacement);
        } else {
            points.push_back(unit);
        }
    }
    // units must not be used after this; points already holds the whole text.
    env->ReleaseStringChars(text, units);
    return engine::encodeUtf8(points);
}
