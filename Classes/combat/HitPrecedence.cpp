/*
 * Checks the body first and the head only if that fails, so a miss clears an old head-shot flag.
 */
#include "Classes/combat/HitPrecedence.h"

#include "Classes/combat/CombatZombie.h"

namespace combat {

bool TestHit(const engine::Rect& box, CombatZombie& zombie) {
    if (box.intersectsRect(zombie.bodyRect)) {
        zombie.headShot = false;
        return true;
    }
    zombie.headShot = box.intersectsRect(zombie.headRect);
    return zombie.headShot;
}

}  // namespace combat
