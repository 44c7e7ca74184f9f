#pragma once

#include <cstdint>

#include "Classes/BotSkill.h"
#include "LevelOutcome.h"

// One level played to its end by the autoplay bot, on the game's logic alone: the director runs
// the scene at 60 frames a second with no renderer, so nothing is drawn, and the preferences the
// engine's files point at supply the grades. The process must have set up the engine's file
// search paths and writable folder first; it plays one level in its lifetime.
class LevelRun {
public:
    // chapter and level are 0-based. seed draws the level's shuffle and the bot's slips.
    static LevelOutcome play(int chapter, int level, const BotSkill& skill, std::uint32_t seed);
};
