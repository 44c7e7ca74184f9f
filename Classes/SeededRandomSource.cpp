#include "Classes/SeededRandomSource.h"

#include <cstdlib>

// The state layout that srand48 gives: the seed in the high 32 bits, 0x330E below.
SeededRandomSource::SeededRandomSource(std::uint32_t seed)
    : state_{0x330E, static_cast<unsigned short>(seed & 0xFFFFu),
             static_cast<unsigned short>(seed >> 16)} {}

long SeededRandomSource::next() {
    return nrand48(state_.data());
}
