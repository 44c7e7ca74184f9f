// Whole levels played by the bot at the speed of the logic, as a headless playtest plays them:
// exact 1/60 s steps, nothing drawn, a fixed seed, the weapon grades a player has by then. Each
// level is played to its end; the table shows how long each took, and the last lines how many
// levels a second that makes and how many times faster than real time. Run it pinned to the
// CPUs it may use, as in: taskset -c 2,3 build/default/bench/level_play/bench_level_play

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Classes/AutoplayBot.h"
#include "Classes/GameLauncher.h"
#include "Classes/GameLayer.h"
#include "Classes/LevelPhase.h"
#include "Classes/SeededRandomSource.h"
#include "bench/common/ScratchFolder.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/core/UserDefault.h"
#include "engine/platform/sdl/SdlServices.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
// Far longer than any level: one still running by then is stuck.
constexpr int kMostFrames = 60 * 600;
constexpr unsigned kSeed = 11;

struct Campaign {
    int chapter;                // 0-based
    int level;                  // 0-based
    std::array<int, 4> grades;  // as the screens show them, 1 ... 6
};

// A level of each chapter, with the grades the bot's level tests give it.
constexpr Campaign kCampaigns[] = {
    {0, 0, {1, 1, 1, 1}}, {1, 0, {2, 2, 2, 2}}, {2, 0, {3, 3, 3, 2}},
    {3, 0, {4, 3, 3, 3}}, {4, 0, {4, 4, 4, 3}}, {4, 1, {4, 4, 4, 3}},
};

struct Played {
    int frames = 0;
    double seconds = 0.0;
    bool won = false;
};

bool ended(const GameLayer& layer) {
    const int phase = layer.getLevelTimer().phase();
    return phase == kPhaseWon || phase == kPhaseLost || phase == kPhaseStopped;
}

Played play(const Campaign& campaign) {
    engine::UserDefault* preferences = engine::UserDefault::getInstance();
    for (int weapon = 0; weapon < 4; ++weapon) {
        preferences->setIntegerForKey("SANDBOX_WEAPON" + std::to_string(weapon) + "_GRADE",
                                      campaign.grades[static_cast<std::size_t>(weapon)] - 1);
    }
    // Each level has a director of its own, as after a restart: the game window's shape.
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize(engine::Size(960.0f, 640.0f));
    director.setDesignResolutionSize(480.0f, 320.0f, engine::ResolutionPolicy::NoBorder);
    Played played;
    const auto start = std::chrono::steady_clock::now();
    const GameLauncher::Launch launch = GameLauncher::playLevel(
        campaign.chapter, campaign.level, std::make_unique<SeededRandomSource>(kSeed));
    if (!launch.layer) {
        std::fprintf(stderr, "level %d-%d refused: %s\n", campaign.chapter + 1, campaign.level + 1,
                     launch.error.c_str());
        return played;
    }
    {
        AutoplayBot bot(*launch.layer);
        bot.start();
        while (played.frames < kMostFrames && !ended(*launch.layer)) {
            director.mainLoop(kStep);
            ++played.frames;
        }
        played.won = launch.layer->getLevelTimer().phase() == kPhaseWon;
        bot.stop();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    played.seconds = elapsed.count();
    engine::Director::resetForTests();
    engine::AutoreleasePool::current().drain();
    return played;
}

}  // namespace

int main() {
    const benchdriver::ScratchFolder data("gravelurk_level_play");
    int status = 0;
    {
        const engine::LogCapture quiet;
        engine::SdlServices services({{GRAVELURK_RESOURCES_DIR}, /*audio=*/false, nullptr});
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setPopupNotify(false);
        files->setSearchPaths({GRAVELURK_RESOURCES_DIR});
        files->setWritablePath(data.path() + "/");
        std::vector<Played> results;
        for (const Campaign& campaign : kCampaigns) {
            results.push_back(play(campaign));
        }
        std::printf("%-6s %8s %10s %10s %8s %s\n", "level", "frames", "game s", "wall s", "x real",
                    "outcome");
        double gameSeconds = 0.0;
        double wallSeconds = 0.0;
        for (std::size_t i = 0; i < results.size(); ++i) {
            const Played& played = results[i];
            if (played.frames == 0 || played.frames >= kMostFrames) {
                status = 1;
            }
            const double game = played.frames * static_cast<double>(kStep);
            gameSeconds += game;
            wallSeconds += played.seconds;
            std::printf("%d-%-4d %8d %10.1f %10.3f %8.0f %s\n", kCampaigns[i].chapter + 1,
                        kCampaigns[i].level + 1, played.frames, game, played.seconds,
                        played.seconds > 0.0 ? game / played.seconds : 0.0,
                        played.won ? "won" : "not won");
        }
        std::printf("levels-played-per-second: %.2f\n",
                    static_cast<double>(results.size()) / wallSeconds);
        std::printf("level-play-vs-real-time: %.0f\n", gameSeconds / wallSeconds);
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::UserDefault::destroyInstance();
    }
    return status;
}
