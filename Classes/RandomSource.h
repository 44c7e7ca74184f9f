#pragma once

// Where the level's random draws come from. The game draws from the process-wide generator;
// tests and replays inject a seeded one so that a level unfolds the same way every run.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // A non-negative integer.
    virtual long next() = 0;

    // next() mod bound; 0 without drawing when bound is not positive, so that a bad bound
    // never divides by zero.
    int below(int bound) { return bound > 0 ? static_cast<int>(next() % bound) : 0; }
};
