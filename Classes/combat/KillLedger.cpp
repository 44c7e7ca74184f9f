/*
 * Books one kill and returns the values to display. ZombieDead settles the gold before copying the
 * total, so an unpaid kill still reports the current sum, then counts the kill and works out the
 * progress from the new count.
 */
#include "Classes/combat/KillLedger.h"

#include <algorithm>
#include <utility>

#include "Classes/combat/CombatZombie.h"
#include "Classes/combat/DesignArea.h"

namespace combat {

KillLedger::KillLedger(std::vector<ZombieReward> rewards, int totalZombies)
    : rewards_(std::move(rewards)), totalZombies_(totalZombies) {}

KillRecord KillLedger::ZombieDead(const CombatZombie& zombie, bool heroDead) {
    KillRecord record;
    record.kind = zombie.kind;
    const auto reward = std::find_if(rewards_.begin(), rewards_.end(),
                                     [&](const ZombieReward& r) { return r.kind == zombie.kind; });
    // Reads the position the kill left, so that must be set before this call.
    const bool blewItselfUp = zombie.kind == 15 && zombie.position.x >= zombie.endPoint.x;
    if (reward != rewards_.end() && !heroDead && !blewItselfUp) {
        goldEarned_ += reward->gold;
        record.goldPaid = true;
    }
    record.goldEarned = goldEarned_;
    record.goldText = std::to_string(goldEarned_);

    // Counted before the division so that this kill is included: the third of 7 gives 300 / 7 =
    // 42, rounded down.
    killedCount_ += 1;
    // A level always has a zombie before one can be killed; the floor only guards the division.
    record.progressPercent = killedCount_ * 100 / std::max(totalZombies_, 1);
    record.progressText = std::to_string(record.progressPercent);
    record.progressPosition = ProgressLabelPosition(record.progressPercent);

    const bool keepsHead = zombie.kind == 5 || zombie.kind == 6;
    record.headShot = zombie.headShot && !keepsHead;
    return record;
}

engine::Point ProgressLabelPosition(int percent) {
    // The left edge is 48 + 7 = 55, so one digit starts at x = 77, two digits at 65 and 100 at 55.
    const float left = 0.1f * kDesignWidth + 7.0f;
    const float y = 0.05f * kDesignHeight - 7.0f;
    if (percent < 10) {
        return {left + 22.0f, y};
    }
    if (percent == 100) {
        return {left, y};
    }
    return {left + 10.0f, y};
}

}  // namespace combat
