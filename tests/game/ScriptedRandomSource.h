#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "Classes/RandomSource.h"

// Gives the listed values in turn, over and over, and counts the draws.
class ScriptedRandomSource : public RandomSource {
public:
    explicit ScriptedRandomSource(std::vector<long> values) : values_(std::move(values)) {}

    long next() override { return values_[draws_++ % values_.size()]; }
    std::size_t draws() const { return draws_; }

private:
    std::vector<long> values_;
    std::size_t draws_ = 0;
};
