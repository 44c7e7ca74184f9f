#pragma once

#include <array>
#include <string>

#include "engine/base/Point.h"

namespace combat {

// The full-size death animation of a boss and what follows it.
struct BossDeath {
    int sheet = 0;
    int frames = 0;
    engine::Point position;
    int depth = 0;
    float fadeSeconds = 0.0f;
    bool splash = false;  // a blood splash at `splashPoint` as the animation starts
    engine::Point splashPoint;
    bool bodyBursts = false;  // the body topples and bursts after the animation
    static constexpr float kFrameSeconds = 0.2f;
};

// The death of boss kind 4, 11, 13 or 17 at `position` (its record's position), drawn over its
// depth `zOrder`; false for every other kind, whose corpse is the ordinary one.
bool Boss_Dead(int kind, const engine::Point& position, float bodyWidth, int zOrder,
               BossDeath& out);

// Frame i of a death sheet; frame 12 of sheet 5 is "boss_dead_5_0012.png".
std::string BossDeathFrameName(int sheet, int frame);

// A falling body leans back, then forward and lies down; which way is the draw's lowest bit.
struct ToppleStep {
    float degrees;
    float seconds;
};
std::array<ToppleStep, 5> ToppleSteps(int randomDraw);

// One of the 18 pieces a kind-17 body bursts into, from four non-negative random draws in
// order: picture, target x, target y drop (odd pieces) or jump height (even), rotation.
struct BurstPiece {
    std::string frame;
    engine::Point start;
    engine::Point target;
    bool jumps = false;  // even pieces jump and spin, odd pieces slide
    float jumpHeight = 0.0f;
    float rotation = 0.0f;
};
BurstPiece Boss_1_Body_Bomb_Piece(int index, const engine::Point& body,
                                  const std::array<int, 4>& draws);

}  // namespace combat
