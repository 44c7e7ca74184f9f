/*
 * Maps a zombie kind to its attack and computes the numbers around it: the delay per frame, the
 * blast centre and the launch point of a projectile. Each function depends on its arguments alone.
 * The kinds listed here as spitting or throwing, 12 and 14, are the same two that
 * RangedLaunchPoint accepts, so a new ranged kind needs an entry in both places.
 */
#include "Classes/combat/AttackCycle.h"

namespace combat {

namespace {

constexpr const char* kZombieAttack = "zombie_attack.wav";
constexpr const char* kBossAttack = "boss_attack.wav";
constexpr const char* kZombieBomb = "zombie_bomb.wav";

}  // namespace

AttackCycle AttackCycleOf(int kind) {
    switch (kind) {
        case 1:
        case 2:
        case 5:
            return {CycleShape::kOrdinary, HitShape::kMelee, 13, kZombieAttack};
        case 3:
            return {CycleShape::kOrdinary, HitShape::kMelee, 10, kZombieAttack};
        case 4:
            return {CycleShape::kOrdinary, HitShape::kMelee, 20, kBossAttack};
        case 6:
            return {CycleShape::kOrdinary, HitShape::kMelee, 11, kZombieAttack};
        case 7:
            return {CycleShape::kOrdinary, HitShape::kMelee, 19, kZombieAttack};
        case 8:
            return {CycleShape::kFlying, HitShape::kMelee, 7, kZombieAttack};
        case 9:
            return {CycleShape::kFlying, HitShape::kMelee, 8, kZombieAttack};
        case 10:
        case 15:
            // Zero frames means no swing to time; AttackFrameDelay answers 0 for such a count
            // instead of dividing by it.
            return {CycleShape::kExploding, HitShape::kMelee, 0, kZombieBomb};
        case 11:
            return {CycleShape::kOrdinary, HitShape::kMelee, 13, kBossAttack};
        case 12:
            return {CycleShape::kOrdinary, HitShape::kSpit, 8, nullptr};
        case 13:
            return {CycleShape::kOrdinary, HitShape::kMelee, 7, kBossAttack};
        case 14:
            return {CycleShape::kTwoPart, HitShape::kThrown, 9, nullptr};
        case 16:
            return {CycleShape::kOrdinary, HitShape::kMelee, 10, kZombieAttack};
        case 17:
            return {CycleShape::kOrdinary, HitShape::kMelee, 18, kBossAttack};
        default:
            // An unknown kind gets the defaults: no shape, no hit, no frames and a null sound.
            return {};
    }
}

float AttackFrameDelay(int frequencyMs, int frames) {
    if (frames <= 0) {
        return 0.0f;
    }
    // The division runs in int before the conversion: 1000 ms over 13 frames is 76 ms, so 0.076 s
    // per frame and 988 ms for the cycle. A frequency smaller than the frame count gives 0.
    return static_cast<float>(frequencyMs / frames) / 1000.0f;
}

engine::Point ExplosionPosition(const engine::Point& endPoint, const engine::Rect& bodyRect) {
    // An end point of (400, 100) with a body 40 wide and 80 high gives (420, 180).
    return {endPoint.x + 0.5f * bodyRect.size.width, endPoint.y + bodyRect.size.height};
}

// Writes out only when it returns true; for other kinds the caller's point keeps its old value.
bool RangedLaunchPoint(int kind, const engine::Point& position, const engine::Size& content,
                       engine::Point& out) {
    if (kind == 14) {
        // A 100 x 200 sprite at (300, 100) throws from (280, 284); as kind 12 it would spit from
        // (330, 156).
        out = {position.x - 0.2f * content.width, position.y + 0.92f * content.height};
        return true;
    }
    if (kind == 12) {
        out = {position.x + 0.3f * content.width, position.y + 0.28f * content.height};
        return true;
    }
    return false;
}

}  // namespace combat
