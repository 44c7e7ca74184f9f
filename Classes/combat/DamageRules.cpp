/*
 * Computes the softened damage and two sprite-related points from its arguments alone, changing no
 * zombie.
 */
#include "Classes/combat/DamageRules.h"

#include <algorithm>

#include "Classes/combat/CombatZombie.h"

namespace combat {

int ResistedDamage(int damage) {
    // Integer division drops the remainder: 47 gives 4, while 7 gives 0 and is raised to 1.
    return std::max(1, damage / 10);
}

engine::Point MarkPosition(const CombatZombie& zombie) {
    return {zombie.contentSize.width * zombie.hpBarXFactor,
            zombie.contentSize.height * (zombie.hpBarYFactor + 0.2f)};
}

engine::Point KillPosition(const CombatZombie& zombie) {
    const engine::Rect& body = zombie.bodyRect;
    return {body.origin.x + 0.5f * body.size.width, body.origin.y + body.size.height};
}

}  // namespace combat
