#pragma once

#include <string>
#include <vector>

#include "engine/base/Point.h"

namespace combat {

struct CombatZombie;

// The gold a level's group of one kind pays per kill.
struct ZombieReward {
    int kind = 0;
    int gold = 0;
};

// What one kill changes on screen: the gold counter, the progress label and the corpse.
struct KillRecord {
    int kind = 0;
    bool goldPaid = false;
    int goldEarned = 0;  // the level's total after this kill
    std::string goldText;
    static constexpr int kGoldSpacing = 0;
    int progressPercent = 0;
    std::string progressText;
    engine::Point progressPosition;
    static constexpr int kProgressSpacing = -2;
    bool headShot = false;  // as the corpse should fall: kinds 5 and 6 never lose their heads
};

// The level's gold and kill count (the bookkeeping of a zombie's death).
class KillLedger {
public:
    KillLedger(std::vector<ZombieReward> rewards, int totalZombies);

    // The first group of the zombie's kind pays, unless the hero is dead or a kind-15 boss blew
    // itself up at the barricade. Every kill counts toward the progress.
    KillRecord ZombieDead(const CombatZombie& zombie, bool heroDead);

    int GoldEarned() const { return goldEarned_; }
    int KilledCount() const { return killedCount_; }

private:
    std::vector<ZombieReward> rewards_;
    int totalZombies_;
    int goldEarned_ = 0;
    int killedCount_ = 0;
};

// The progress label sits further right while it has fewer digits.
engine::Point ProgressLabelPosition(int percent);

}  // namespace combat
