// One frame of a level in play: a tick of the level timer and one frame of every running action,
// with 300 zombies walking against the same frame with none, in one run. The last line is the
// ratio.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/GameLauncher.h"
#include "Classes/GameLayer.h"
#include "Classes/LevelFileReader.h"
#include "Classes/RandomSource.h"
#include "Classes/ZombieSprite.h"
#include "bench/BenchRatio.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/MessageBox.h"
#include "engine/core/PlistWriter.h"

namespace {

constexpr int kLiveZombies = 300;
constexpr float kFrame = 1.0f / 60.0f;
// Game time of one repetition: far shorter than the slowest walk, so the frame does not change.
constexpr int kFramesPerRun = 3000;

// Draws near the top of the generator's range, varied a little: every zombie but a wave's first
// is due millions of ticks from now, so no zombie starts while the frame is measured, and the
// lanes still spread over both roads.
class FarFutureRandom : public RandomSource {
public:
    long next() override { return 2147483647L - (draws_++ % 997); }

private:
    long draws_ = 0;
};

engine::String* text(int value) {
    return engine::String::create(std::to_string(value));
}

// A level of three waves of 300 slow walkers of several kinds on both roads.
std::string writeLevel() {
    const std::string folder =
        (std::filesystem::temp_directory_path() / "gravelurk_bench_level_frame").string();
    std::filesystem::create_directories(folder);
    auto* groups = engine::Array::create();
    const int kinds[] = {1, 2, 3, 5, 7, 9};
    for (int n = 0; n < 6; ++n) {
        auto* row = engine::Dictionary::create();
        for (const char* key : LevelFileReader::kGroupKeys) {
            row->setObject(text(0), key);
        }
        row->setObject(text(kinds[n]), "zombie_index");
        row->setObject(text(100), "hp");
        row->setObject(text(3 * kLiveZombies / 6), "count");
        row->setObject(text(1 + n % 2), "road_index");
        row->setObject(text(1), "attack_type");
        row->setObject(text(1000), "frequency");
        row->setObject(text(1), "speed");
        groups->addObject(row);
    }
    auto* data = engine::Dictionary::create();
    data->setObject(text(100), "hero_hp");
    data->setObject(text(2000000000), "time_interval");
    data->setObject(groups, "zombie_info");
    auto* root = engine::Dictionary::create();
    root->setObject(data, "data");
    engine::PlistWriter::writeToFile(root, folder + "/L_0_0.plist");
    return folder;
}

void RunFrame(benchmark::State& state, bool withZombies) {
    engine::AutoreleasePool pool;
    engine::LogCapture quiet;
    engine::Director::resetForTests();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({writeLevel(), GRAVELURK_RESOURCES_DIR});
    files->setPopupNotify(false);
    const GameLauncher::Launch launch =
        GameLauncher::playLevel(0, 0, std::make_unique<FarFutureRandom>());
    if (!launch.layer) {
        state.SkipWithError(("the level was refused: " + launch.error).c_str());
        return;
    }
    GameLayer& layer = *launch.layer;
    engine::Director& director = engine::Director::getInstance();
    // The scene comes on stage, then the intro runs out and the first wave opens.
    director.mainLoop(kFrame);
    for (int tick = 0; tick < 51; ++tick) {
        layer.OnTimerEvent();
    }
    const SpawnSchedule& schedule = layer.getSchedule();
    if (withZombies) {
        for (int i = 1; i < kLiveZombies; ++i) {
            layer.ZombieBeginMove(schedule.scheduled(i));
        }
    } else {
        layer.RemoveZombie(layer.getLiveZombies().front().sprite);
    }
    director.mainLoop(0.0f);
    const std::size_t onField = layer.getChildrenCount();

    engine::ActionManager& actions = director.getActionManager();
    for (auto _ : state) {
        layer.OnTimerEvent();
        actions.update(kFrame);
        benchmark::ClobberMemory();
    }
    if (layer.getChildrenCount() != onField ||
        layer.getLiveZombies().size() != (withZombies ? kLiveZombies : 1u)) {
        state.SkipWithError("the field changed while it was measured");
    }
    engine::Director::resetForTests();
}

void BM_LevelFrame_300Zombies(benchmark::State& state) {
    RunFrame(state, true);
}
void BM_LevelFrame_Empty(benchmark::State& state) {
    RunFrame(state, false);
}
BENCHMARK(BM_LevelFrame_300Zombies)->Iterations(kFramesPerRun)->Repetitions(3);
BENCHMARK(BM_LevelFrame_Empty)->Iterations(kFramesPerRun)->Repetitions(3);

// Prints as usual and keeps each benchmark's mean time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Without colours the ratio is the whole last line, for scripts that read it.
    RatioReporter() : ConsoleReporter(OO_None) {}

    std::map<std::string, double> nanoseconds;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean" &&
                !run.error_occurred) {
                nanoseconds[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return bench::printRatio(reporter.nanoseconds, "BM_LevelFrame_300Zombies",
                             "BM_LevelFrame_Empty", "level-frame-300-zombies-vs-empty");
}
