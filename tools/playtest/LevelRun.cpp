/*
 * Launches a level, lets the bot play it in a loop of fixed 1/60 second frames and gathers the
 * outcome from the game's own timer, combat and ledger. The loop ends on a win, a loss report, a
 * stopped phase or the frame limit, and the last three leave their reason in the problem text.
 */
#include "LevelRun.h"

#include <memory>

#include "Classes/AutoplayBot.h"
#include "Classes/GameCombat.h"
#include "Classes/GameLauncher.h"
#include "Classes/GameLayer.h"
#include "Classes/LevelPhase.h"
#include "Classes/SeededRandomSource.h"
#include "engine/core/Director.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// The longest level lasts under three minutes; ten is a level that never ends.
constexpr int kFrameLimit = 60 * 600;

}  // namespace

LevelOutcome LevelRun::play(int chapter, int level, const BotSkill& skill, std::uint32_t seed) {
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize(engine::Size(960.0f, 640.0f));
    director.setDesignResolutionSize(480.0f, 320.0f, engine::ResolutionPolicy::NoBorder);

    LevelOutcome outcome;
    const GameLauncher::Launch launch =
        GameLauncher::playLevel(chapter, level, std::make_unique<SeededRandomSource>(seed));
    // A refused launch returns here with opened still false, which tells the caller that nothing
    // was played.
    if (!launch.layer) {
        outcome.problem = launch.error;
        return outcome;
    }
    outcome.opened = true;
    GameLayer& layer = *launch.layer;
    // Read before the first frame, while the hero is unhurt.
    outcome.heroMaxHp = layer.getHeroHp();
    outcome.zombies = layer.getSchedule().totalZombies;
    AutoplayBot bot(layer, skill, seed);
    bot.start();
    int frame = 0;
    for (; frame < kFrameLimit; ++frame) {
        director.mainLoop(kFrameSeconds);
        const int phase = layer.getLevelTimer().phase();
        const std::string& loss = layer.getCombat()->lossReport();
        // Tested before the loss report, so a frame that shows both counts as a win.
        if (phase == kPhaseWon) {
            outcome.won = true;
            break;
        }
        if (!loss.empty()) {
            outcome.problem = loss;
            break;
        }
        if (phase == kPhaseStopped) {
            outcome.problem = "play stopped without a winner";
            break;
        }
    }
    // A break leaves the counter below the limit, so equality means the loop ran out.
    if (frame == kFrameLimit) {
        outcome.problem = "still running after ten minutes";
    }
    bot.stop();
    // A break skips the increment, so the frame just played is added: stopping at index 1799 gives
    // 1800 frames, 30 seconds.
    outcome.seconds = static_cast<double>(frame + 1) * kFrameSeconds;
    // A last blow may take more than the hero had left; the result shows 0 then.
    outcome.heroHp = std::max(0, layer.getCombat()->hero().Hp());
    outcome.goldEarned = layer.getCombat()->ledger().GoldEarned();
    outcome.killed = layer.getCombat()->ledger().KilledCount();
    outcome.grenadesFired = bot.grenadesFired();
    outcome.rocketsFired = bot.rocketsFired();
    return outcome;
}
