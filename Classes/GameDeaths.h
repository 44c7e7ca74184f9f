#pragma once

#include "engine/base/Point.h"

class GameEffects;

// How killed zombies leave the field: the ordinary corpse that falls and flies apart, the
// bursts of the small kinds, and the bosses' own death animations with the last boss's body
// that topples and bursts.
class GameDeaths {
public:
    explicit GameDeaths(GameEffects& effects) : effects_(effects) {}

    // The zombie killed at `point` (the top centre of its body) on lane `laneY`; `endX` is where
    // its walk ends and `bodyWidth` the width of its body rectangle.
    void corpseBoom(engine::Point point, int depth, int kind, int laneY, bool headShot, float endX,
                    float bodyWidth);
    void Boss_Dead(int kind, engine::Point point, int depth, float bodyWidth);
    void Boss_1_Body_Move();
    void Boss_1_Body_Bomb();

private:
    void throwPieces(engine::Point point, int laneY, int pieces, float scale, int depth);

    GameEffects& effects_;
    engine::Point bossBodyPoint_;
    int bossBodyDepth_ = 0;
};
