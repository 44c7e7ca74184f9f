#pragma once

#include <string>

#include "Classes/ZombieWalkLook.h"

// The walk look of every zombie kind, 1 ... 17.
class ZombieWalkTable {
public:
    static constexpr int kFirstKind = 1;
    static constexpr int kLastKind = 17;
    // The kind that leaps instead of walking.
    static constexpr int kLeapingBoss = 11;

    // Null for a kind outside 1 ... 17.
    static const ZombieWalkLook* find(int kind);
    // The name of frame number frame (from 1) of the kind's walk; empty for the leaping boss.
    static std::string frameName(const ZombieWalkLook& look, int frame);
};
