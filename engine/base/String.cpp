/*
 * Builds autoreleased text objects and reads their text as numbers or truth values, parsing it
 * anew on each call.
 */
#include "engine/base/String.h"

#include <algorithm>
#include <cctype>

#include "engine/base/TextToNumber.h"

namespace engine {

String* String::create(std::string text) {
    auto* value = new String(std::move(text));
    value->autorelease();
    return value;
}

int String::intValue() const {
    return textToInt(text_);
}

long long String::longLongValue() const {
    return textToLongLong(text_);
}

float String::floatValue() const {
    return static_cast<float>(textToDouble(text_));
}

double String::doubleValue() const {
    return textToDouble(text_);
}

// Only the whole word counts, so "yes" is true but "yes please" parses as 0 and is false, while "2
// apples" parses as 2 and is true.
bool String::boolValue() const {
    std::string lower = text_;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true" || lower == "yes") {
        return true;
    }
    return textToDouble(text_) != 0.0;
}

}  // namespace engine
