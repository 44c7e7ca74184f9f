// One frame of a level in play: a tick of the level timer and one frame of every running action,
// with 300, 1,000 and 3,000 zombies walking and with one, in one run. A zombie's cost is what it
// adds to the frame of one: (frame of N - frame of one) / (N - 1). The last line is the cost of
// a zombie among 3,000 over that among 300, which stays near 1 while the logic grows flat.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/GameLauncher.h"
#include "Classes/GameLayer.h"
#include "Classes/LevelFileReader.h"
#include "Classes/RandomSource.h"
#include "Classes/ZombieSprite.h"
#include "bench/common/ScratchFolder.h"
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

// A level of three waves of that many slow walkers of several kinds on both roads.
std::string writeLevel(int liveZombies) {
    // One folder for the whole run, removed as the program ends.
    static const benchdriver::ScratchFolder scratch("gravelurk_bench_level_frame");
    const std::string& folder = scratch.path();
    auto* groups = engine::Array::create();
    const int kinds[] = {1, 2, 3, 5, 7, 9};
    for (int n = 0; n < 6; ++n) {
        auto* row = engine::Dictionary::create();
        for (const char* key : LevelFileReader::kGroupKeys) {
            row->setObject(text(0), key);
        }
        row->setObject(text(kinds[n]), "zombie_index");
        row->setObject(text(100), "hp");
        row->setObject(text(3 * liveZombies / 6), "count");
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

void RunFrame(benchmark::State& state) {
    const int liveZombies = static_cast<int>(state.range(0));
    engine::AutoreleasePool pool;
    engine::LogCapture quiet;
    engine::Director::resetForTests();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({writeLevel(std::max(liveZombies, 6)), GRAVELURK_RESOURCES_DIR});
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
    for (int i = 1; i < liveZombies; ++i) {
        layer.ZombieBeginMove(schedule.scheduled(i));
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
        layer.getLiveZombies().size() != static_cast<std::size_t>(liveZombies)) {
        state.SkipWithError("the field changed while it was measured");
    }
    engine::Director::resetForTests();
}

BENCHMARK(RunFrame)
    ->Name("BM_LevelFrame")
    ->Arg(1)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Iterations(kFramesPerRun)
    ->Repetitions(7);

// Prints as usual and keeps the fastest processor time per frame of each field size: other
// programs on the machine only ever slow a repetition down, and time spent waiting for the
// processor does not count. The repetitions of all sizes run in shuffled order, so that a busy
// spell of the machine falls on every size alike rather than on the largest, which runs last.
class CostReporter : public benchmark::ConsoleReporter {
public:
    // Without colours the figure is the whole last line, for scripts that read it.
    CostReporter() : ConsoleReporter(OO_None) {}

    std::map<int, double> nanoseconds;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations <= 0) {
                continue;
            }
            const double time =
                run.cpu_accumulated_time * 1e9 / static_cast<double>(run.iterations);
            const auto [slot, added] = nanoseconds.emplace(std::stoi(run.run_name.args), time);
            if (!added && time < slot->second) {
                slot->second = time;
            }
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    CostReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const std::map<int, double>& frame = reporter.nanoseconds;
    if (frame.size() != 4) {
        std::fprintf(stderr, "every field size must run for the cost per zombie\n");
        return 1;
    }
    auto perZombie = [&](int zombies) { return (frame.at(zombies) - frame.at(1)) / (zombies - 1); };
    std::printf("ns a frame per zombie: %.1f among 300, %.1f among 1000, %.1f among 3000\n",
                perZombie(300), perZombie(1000), perZombie(3000));
    std::printf("level-frame-zombie-cost-3000-vs-300: %.2f\n", perZombie(3000) / perZombie(300));
    return 0;
}
