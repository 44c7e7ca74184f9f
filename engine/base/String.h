#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

// A text value in property lists, dictionaries and notification objects.
class String : public Ref {
public:
    static String* create(std::string text);

    const std::string& getString() const { return text_; }
    const char* getCString() const { return text_.c_str(); }
    std::size_t length() const { return text_.size(); }

    // Numbers by the C library's leading-number rules (0 when there is none).
    int intValue() const;
    long long longLongValue() const;
    float floatValue() const;
    double doubleValue() const;
    // "true" and "yes" (any case) and non-zero numbers are true.
    bool boolValue() const;

    bool isEqual(const String* other) const { return other && other->text_ == text_; }

private:
    explicit String(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

}  // namespace engine
