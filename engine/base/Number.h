#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/TextToNumber.h"

namespace engine {

// An integer value (property-list <integer>, counters in dictionaries).
class Integer : public Ref {
public:
    static Integer* create(long long value);
    long long getValue() const { return value_; }
    // Clamped to the limits of int.
    int intValue() const { return clampToInt(value_); }

private:
    explicit Integer(long long value) : value_(value) {}
    long long value_;
};

// A floating-point value (property-list <real>).
class Double : public Ref {
public:
    static Double* create(double value);
    double getValue() const { return value_; }

private:
    explicit Double(double value) : value_(value) {}
    double value_;
};

// A truth value (property-list <true/> and <false/>).
class Bool : public Ref {
public:
    static Bool* create(bool value);
    bool getValue() const { return value_; }

private:
    explicit Bool(bool value) : value_(value) {}
    bool value_;
};

}  // namespace engine
