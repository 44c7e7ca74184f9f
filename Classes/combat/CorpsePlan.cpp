/*
 * Turns a kill into a plan of corpse effects as plain data, without drawing anything. PlanCorpse
 * sorts the kind into a shape first; bursts and bosses return early with no corpse frame, and
 * other kinds gain pieces, sprays and a possible fall step by step.
 */
#include "Classes/combat/CorpsePlan.h"

#include <cstdio>

#include "Classes/combat/ZombieHitAreas.h"

namespace combat {

namespace {

std::string DeadFrame(int first, int second) {
    char name[40];
    std::snprintf(name, sizeof name, "zombie_dead_%d_%d.png", first, second);
    return name;
}

}  // namespace

CorpsePlan::Shape CorpseShapeOf(int kind) {
    if (kind == 8 || kind == 9 || kind == 12) {
        return CorpsePlan::Shape::kBurst;
    }
    if (kind == 4 || kind == 11 || kind == 13 || kind == 17) {
        return CorpsePlan::Shape::kBoss;
    }
    return CorpsePlan::Shape::kCorpse;
}

std::string CorpseFrameOf(int kind, bool headShot) {
    return DeadFrame(kind, headShot ? 1 : 2);
}

CorpsePlan PlanCorpse(int kind, bool headShot, engine::Point point, int laneY, float corpseHeight,
                      float endX) {
    CorpsePlan plan;
    plan.shape = CorpseShapeOf(kind);
    if (plan.shape == CorpsePlan::Shape::kBurst) {
        plan.bloodBurst = 4;
        plan.screenSplash = true;
        return plan;
    }
    if (plan.shape == CorpsePlan::Shape::kBoss) {
        return plan;
    }
    // These two kinds throw full-size pieces on a head shot, get no neck spray and return before
    // the fall is set.
    const bool keepsHead = kind == 5 || kind == 6;
    plan.corpseFrame = CorpseFrameOf(kind, headShot);
    if (headShot) {
        plan.pieces = 5;
        plan.pieceScale = keepsHead ? 1.0f : 0.5f;
        if (!keepsHead) {
            const engine::Point neck = GetNeckPoint(kind);
            plan.neckSpray = true;
            // The neck's x is an offset in points, but its y is a fraction of the corpse height:
            // lane 60, height 100 and 0.8 give 140.
            plan.neckSprayAt = {point.x + neck.x,
                                static_cast<float>(laneY) + corpseHeight * neck.y};
        }
    } else {
        plan.pieces = 10;
        plan.screenSplash = true;
        plan.bloodBurst = 3;
    }
    if (keepsHead) {
        return plan;
    }
    if (kind == 10 && point.x >= endX) {
        plan.finalBurst = 5;
        return plan;
    }
    plan.falls = true;
    if (kind == 15) {
        plan.finalBurst = 6;
    }
    return plan;
}

std::string CorpsePieceFrame(int draw, int pieces) {
    // With 5 pieces, draw 7 gives 7 % 4 + 1 = 4. A count of 1 or less uses a spread of 1, which
    // avoids a remainder by zero.
    const int spread = pieces > 1 ? pieces - 1 : 1;
    return DeadFrame(0, draw % spread + 1);
}

}  // namespace combat
