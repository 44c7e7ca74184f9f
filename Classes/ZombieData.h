#pragma once

#include <array>

#include "Classes/ZombieInfo.h"
#include "Classes/ZombieSprite.h"
#include "engine/base/Point.h"
#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"

namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine

// One zombie, queued or live. A value record: copying it copies points and rectangles; the
// nodes it points to belong to the layer's node tree.
struct _zombiedata {
    // Null in queue records; set when the zombie starts walking. Held, so that the record of a
    // zombie whose body has already left the layer still points at a living node.
    engine::RefPtr<ZombieSprite> sprite;
    engine::ProgressTimer* hpBar = nullptr;
    engine::Sprite* hpBarBack = nullptr;
    int hp = 0;
    // Counted from the start of the zombie's wave.
    int spawnTimeMs = 0;
    int kind = 0;
    int roadIndex = 0;
    int order = 0;
    int attackType = 0;
    int immunityNum = 0;
    // Per weapon class: a resisted hit does a tenth of its damage.
    std::array<bool, 4> resists{};
    int displacement = 0;
    int damage = 0;
    int range = 0;
    int frequency = 0;
    int speed = 0;
    int gold = 0;
    engine::Point endPoint;
    engine::Point position;
    int zOrder = 0;
    int laneY = 0;
    bool hitThisSwipe = false;
    engine::Rect headRect;
    engine::Rect bodyRect;
    bool headShot = false;
    bool markAttached = false;
    float hpBarXFactor = 0.0f;
    float hpBarYFactor = 0.0f;

    // A fresh queue record of one zombie of the group: everything not taken from the group is
    // zero.
    static _zombiedata fromGroup(const _ZombieInfo& group);
    // One decimal digit per weapon class, thousands first; a digit 1 means full damage.
    // Remainders truncate, so a negative number resists everything.
    static std::array<bool, 4> resistsFromImmunity(int immunityNum);
};
