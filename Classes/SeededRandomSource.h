#pragma once

#include <array>
#include <cstdint>

#include "Classes/RandomSource.h"

// The same 48-bit congruential generator as the process-wide one, with a state of its own:
// draws depend only on the seed and leave the process-wide generator alone.
class SeededRandomSource : public RandomSource {
public:
    explicit SeededRandomSource(std::uint32_t seed);
    long next() override;

private:
    std::array<unsigned short, 3> state_;
};
