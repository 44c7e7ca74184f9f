#pragma once

#include <string>
#include <vector>

// The pictures of a zombie's attack: the swing played once per cycle, the second part of the
// kind-14 throw, and the rest frames of the flying kinds after they flew back.
struct ZombieAttackFrames {
    std::vector<std::string> swing;
    std::vector<std::string> secondPart;
    std::vector<std::string> rest;

    // Empty lists for the exploding kinds and for a kind outside 1 ... 17.
    static ZombieAttackFrames of(int kind);
};
