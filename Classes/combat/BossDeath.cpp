/*
 * Describes how a dying boss is shown, as plain data without touching a node. Boss_Dead picks the
 * sheet, place, depth and fade, and sets bodyBursts for kind 17 alone, whose body then topples and
 * breaks into pieces. The topple and the pieces take their random draws as arguments, so equal
 * draws give equal results.
 */
#include "Classes/combat/BossDeath.h"

#include <cstdio>

#include "Classes/combat/DesignArea.h"

namespace combat {

bool Boss_Dead(int kind, const engine::Point& position, float bodyWidth, int zOrder,
               BossDeath& out) {
    const float h = kDesignHeight;
    switch (kind) {
        case 4:
            // The values follow the field order of BossDeath, so reordering its fields changes
            // what each number means here and in the cases below.
            out = {5, 19, {position.x - bodyWidth, 0.1f * h}, zOrder + 1, 0.8f, false, {}, false};
            return true;
        case 11:
            // Leaps put this boss on any lane; its death is drawn above all of them.
            out = {2, 14, {position.x + 50.0f, 0.0f}, 51, 0.8f, false, {}, false};
            return true;
        case 13:
            out = {3,    8,    {position.x, 0.3f * h},          zOrder + 1,
                   0.8f, true, {position.x, 0.3f * h + 120.0f}, false};
            return true;
        case 17:
            out = {1, 13, {position.x + 40.0f, 0.1f * h}, zOrder + 1, 0.01f, false, {}, true};
            return true;
        default:
            return false;
    }
}

std::string BossDeathFrameName(int sheet, int frame) {
    char name[48];
    // Two ints of eleven characters each still make a name of 39 characters, which fits the
    // buffer.
    std::snprintf(name, sizeof name, "boss_dead_%d_00%d.png", sheet, frame);
    return name;
}

std::array<ToppleStep, 5> ToppleSteps(int randomDraw) {
    // An odd draw gives the angles -10, 0, 90, 80, 90 and an even one mirrors them; either way the
    // steps add up to 1.9 s.
    const float side = (randomDraw & 1) != 0 ? 1.0f : -1.0f;
    return {{{-10.0f * side, 0.5f},
             {0.0f, 0.5f},
             {90.0f * side, 0.5f},
             {80.0f * side, 0.2f},
             {90.0f * side, 0.2f}}};
}

BurstPiece Boss_1_Body_Bomb_Piece(int index, const engine::Point& body,
                                  const std::array<int, 4>& draws) {
    BurstPiece piece;
    // Pictures run from 1 to 8: a draw of 13 leaves 5 and picks "boss_rou_06.png". A negative draw
    // would leave that range.
    piece.frame = "boss_rou_0" + std::to_string(draws[0] % 8 + 1) + ".png";
    piece.start = {body.x, body.y + 130.0f};
    // The offset runs from -100 to 99; a draw of 250 lands 50 left of the body.
    const float x = body.x + static_cast<float>(draws[1] % 200) - 100.0f;
    piece.jumps = index % 2 == 0;
    if (piece.jumps) {
        piece.target = {x, body.y};
        // Heights run from 10 to 109 and rotations from -180 to 179.
        piece.jumpHeight = static_cast<float>(draws[2] % 100 + 10);
        piece.rotation = static_cast<float>(draws[3] % 360 - 180);
    } else {
        // The drop is 0 to 9, and jumpHeight and rotation keep their zero defaults.
        piece.target = {x, body.y - static_cast<float>(draws[2] % 10)};
    }
    return piece;
}

}  // namespace combat
