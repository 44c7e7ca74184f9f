/*
 * Builds every draw on randInside, which reseeds and reads the C library's shared generator.
 * Probabilities are draws out of 10000, and weighted choice draws below the sum of the weights,
 * then looks up the index.
 */
#include "support/format/SHRandom.h"

#include <climits>
#include <cstdlib>
#include <ctime>

namespace SHSupports {

int SHRandom::randInside(int n) {
    if (n <= 0) {
        return 0;
    }
    // The clock alone would repeat the same number for calls within one second, so the generator's
    // next value is added.
    srand48(static_cast<long>(std::time(nullptr)) + lrand48());
    lrand48();
    return static_cast<int>(lrand48() % n);
}

float SHRandom::randProbability() {
    return static_cast<float>(randInside(10000)) / 10000.0f;
}

bool SHRandom::judgeProbability(float p) {
    // With p = 0.5 the draws 0 to 5000 succeed, 5001 of 10000; a negative p never does.
    return p >= randProbability();
}

int SHRandom::randIndexWithWeights(const std::vector<unsigned>& weights) {
    if (weights.size() > static_cast<std::size_t>(INT_MAX)) {
        return 0;
    }
    return randIndexWithWeights(weights.data(), static_cast<int>(weights.size()));
}

int SHRandom::randIndexWithWeights(const unsigned* weights, int count) {
    if (!weights || count <= 0) {
        return 0;
    }
    // 64 bits are needed because a few large unsigned weights already overflow 32.
    std::uint64_t sum = 0;
    for (int i = 0; i < count; ++i) {
        sum += weights[i];
    }
    if (sum == 0) {
        return 0;
    }
    // Sums beyond one draw's range take a second draw for the high bits.
    std::uint64_t draw;
    if (sum <= static_cast<std::uint64_t>(INT_MAX)) {
        draw = static_cast<std::uint64_t>(randInside(static_cast<int>(sum)));
    } else {
        draw = (static_cast<std::uint64_t>(randInside(INT_MAX)) << 31 |
                static_cast<std::uint64_t>(randInside(INT_MAX))) %
               sum;
    }
    return indexForDraw(weights, count, draw);
}

// A zero weight is never picked for a draw below the sum, as it does not raise the total. Weights
// 2, 0, 3 with draw 2 give totals 2, 2, 5 and so index 2. A draw at or beyond the sum gives 0.
int SHRandom::indexForDraw(const unsigned* weights, int count, std::uint64_t draw) {
    std::uint64_t total = 0;
    for (int i = 0; i < count; ++i) {
        total += weights[i];
        if (total > draw) {
            return i;
        }
    }
    return 0;
}

}  // namespace SHSupports
