#include <cstdint>
#include <cstdio>
#include <memory>

#include "Classes/AutoplayBot.h"
#include "Classes/GameLauncher.h"
#include "Classes/GameLayer.h"
#include "Classes/LevelPhase.h"
#include "Classes/SeededRandomSource.h"
#include "bench/common/BenchWindows.h"
#include "bench/common/FrameTimer.h"
#include "bench/common/ScratchFolder.h"
#include "bench/game_frame/Runs.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/UserDefault.h"
#include "engine/platform/sdl/SdlServices.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace gameframe {
namespace {

constexpr float kStep = 1.0f / 60.0f;
// The final wave has most of its zombies on the field this long after it opens.
constexpr int kFramesIntoTheWave = 1000;
// Far longer than any level: a level still short of its final wave by then is stuck.
constexpr int kMostFramesBefore = 60 * 600;

// The weapon grades a player has by the last chapter (as the bot's level tests give it), so that
// the bot lives to see the final wave.
constexpr int kGrades[] = {4, 4, 4, 3};

void giveGrades() {
    engine::UserDefault* preferences = engine::UserDefault::getInstance();
    for (int weapon = 0; weapon < 4; ++weapon) {
        preferences->setIntegerForKey("SANDBOX_WEAPON" + std::to_string(weapon) + "_GRADE",
                                      kGrades[weapon] - 1);
    }
}

// Plays undrawn, at the speed of the logic, until the final wave has been on for a while; the
// frames that are measured are then the same for every run and every renderer.
bool playToTheFinalWave(const GameLayer& layer, std::string& error) {
    engine::Director& director = engine::Director::getInstance();
    int intoTheWave = 0;
    for (int frame = 0; frame < kMostFramesBefore; ++frame) {
        director.mainLoop(kStep);
        const int phase = layer.getLevelTimer().phase();
        if (phase == kPhaseWon || phase == kPhaseLost || phase == kPhaseStopped) {
            error = "the level ended before its final wave was measured";
            return false;
        }
        if (phase == kPhaseWave3 && ++intoTheWave == kFramesIntoTheWave) {
            return true;
        }
    }
    error = "the final wave never came";
    return false;
}

RunResult playLevel(engine::SdlWindow& window, const RunSettings& settings) {
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize(window.getFrameSize());
    // As the game fits its design area of height 320 to the window.
    const engine::Size frame = director.getFrameSize();
    director.setDesignResolutionSize(320.0f * frame.width / frame.height, 320.0f,
                                     engine::ResolutionPolicy::NoBorder);
    director.setAnimationInterval(1.0 / 60.0);
    const GameLauncher::Launch launch = GameLauncher::playLevel(
        settings.chapter, settings.level, std::make_unique<SeededRandomSource>(settings.seed));
    if (!launch.layer) {
        return RunResult::failure("the level was refused: " + launch.error);
    }
    GameLayer& layer = *launch.layer;
    AutoplayBot bot(layer);
    bot.start();
    std::string error;
    if (!playToTheFinalWave(layer, error)) {
        return RunResult::failure(error);
    }
    engine::SdlRenderer& renderer = window.getRenderer();
    director.setRenderer(&renderer);
    const std::size_t zombiesBefore = layer.getLiveZombies().size();
    const double pixelsBefore = renderer.getStatistics().pixelsFilled;
    const std::uint64_t callsBefore =
        renderer.getStatistics().geometryCalls + renderer.getStatistics().copyCalls;
    RunResult result = benchdriver::timeFrames(settings, [&](int) {
        benchdriver::drainEvents();
        director.mainLoop(kStep);
    });
    const double framesDrawn = settings.warmupFrames + settings.measuredFrames;
    const double screens = (renderer.getStatistics().pixelsFilled - pixelsBefore) / framesDrawn /
                           (frame.width * frame.height);
    const double calls = static_cast<double>(renderer.getStatistics().geometryCalls +
                                             renderer.getStatistics().copyCalls - callsBefore) /
                         framesDrawn;
    char field[200];
    std::snprintf(field, sizeof field,
                  "; %zu of the wave's zombies out at the start, %zu at the end, %d killed; %.2f "
                  "screens filled and %.1f draw calls a frame",
                  zombiesBefore, layer.getLiveZombies().size(), layer.getKilledCount(), screens,
                  calls);
    result.info = field;
    if (!settings.snapshotPath.empty() &&
        !benchdriver::saveNextEngineFrame(window, kStep, settings.snapshotPath)) {
        result = RunResult::failure("cannot write the snapshot");
    }
    bot.stop();
    return result;
}

}  // namespace

RunResult runGame(const RunSettings& settings) {
    const engine::LogCapture quiet;
    return benchdriver::runInEngineWindow(
        settings, "game frame: game", [&](engine::SdlWindow& window) {
            engine::SdlServices services({{GRAVELURK_RESOURCES_DIR}, /*audio=*/false, nullptr});
            // The game writes its settings as it plays: into a folder of the run's own.
            const benchdriver::ScratchFolder data("gravelurk_game_frame");
            engine::FileUtils* files = engine::FileUtils::getInstance();
            files->setPopupNotify(false);
            files->setSearchPaths({GRAVELURK_RESOURCES_DIR});
            files->setWritablePath(data.path() + "/");
            giveGrades();
            const RunResult result = playLevel(window, settings);
            engine::Director& director = engine::Director::getInstance();
            director.end();
            director.mainLoop(0.0f);
            director.setRenderer(nullptr);
            return result;
        });
}

}  // namespace gameframe
