#pragma once

#include <string>

#include "engine/base/Point.h"

namespace combat {

// How a killed zombie comes apart. Bosses (4, 11, 13, 17) die their own way instead; the
// flying and spitting kinds (8, 9, 12) just burst.
struct CorpsePlan {
    enum class Shape { kBurst, kBoss, kCorpse };
    Shape shape = Shape::kCorpse;
    std::string corpseFrame;  // the fallen body
    int pieces = 0;           // thrown around the point
    float pieceScale = 1.0f;
    bool screenSplash = false;
    int bloodBurst = 0;  // a blood burst kind at the point, 0 for none
    bool neckSpray = false;
    engine::Point neckSprayAt;
    bool falls = false;  // the body topples over and fades
    int finalBurst = 0;  // a burst kind after the fall, 0 for none
};

// Whether the kind leaves a body at all, decided before its picture is looked for.
CorpsePlan::Shape CorpseShapeOf(int kind);
// The fallen body's sprite frame: one for a head shot, another for a body kill.
std::string CorpseFrameOf(int kind, bool headShot);

// The corpse of a zombie of `kind` killed at `point` (its top centre), standing on lane `laneY`,
// whose corpse image is `corpseHeight` tall. `endX` is where its walk ends: a kind-10 zombie
// that got there has blown itself up and leaves no body.
CorpsePlan PlanCorpse(int kind, bool headShot, engine::Point point, int laneY, float corpseHeight,
                      float endX);

// One piece of a corpse, from a non-negative random draw: 1 ... pieces - 1.
std::string CorpsePieceFrame(int draw, int pieces);

}  // namespace combat
