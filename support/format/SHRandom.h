#pragma once

#include <cstdint>
#include <vector>

namespace SHSupports {

// Random draws for gameplay and effects. Every draw reseeds the C library's 48-bit generator
// from the clock and its own next value, so draws differ from run to run. Main thread only.
class SHRandom {
public:
    // 0 ... n - 1; 0 when n is not positive.
    static int randInside(int n);
    // 0.0 ... 0.9999 in steps of 0.0001.
    static float randProbability();
    // True with probability p: p = 1 always, p = 0 once in 10000 draws.
    static bool judgeProbability(float p);

    // An index drawn in proportion to its weight; 0 when the weights are empty or all zero.
    static int randIndexWithWeights(const std::vector<unsigned>& weights);
    static int randIndexWithWeights(const unsigned* weights, int count);
    // The index that a draw in 0 ... sum - 1 picks: the first whose running total exceeds it.
    static int indexForDraw(const unsigned* weights, int count, std::uint64_t draw);
};

}  // namespace SHSupports
