#pragma once

#include <string>

// How well the autoplay bot plays, as a person's hands would: how long it takes to notice a
// zombie that has come onto the field and to make each move, how far its taps land from
// where it aims, and how readily it changes to the better weapon instead of using the one in
// hand. The sharp player is the bot's old self: it reacts at once and never misses.
struct BotSkill {
    float reactionSeconds = 0.0f;
    // The spread (one standard deviation, in design points) of a tap around its aim point.
    float aimErrorPoints = 0.0f;
    // The chance, on each move, that it changes to the weapon that suits the target better
    // when the weapon in hand would also do; 1 always changes.
    float switchReadiness = 1.0f;

    static BotSkill sharp() { return {}; }
    // Someone who plays now and then: slow to react, often a head's height off, lazy to switch.
    static BotSkill casual() { return {0.7f, 12.0f, 0.3f}; }
    // A practised player: quick, a few points off, switches when it pays.
    static BotSkill skilled() { return {0.15f, 3.0f, 0.85f}; }

    // "sharp", "casual" or "skilled"; false for any other name.
    static bool named(const std::string& name, BotSkill& out);
};
