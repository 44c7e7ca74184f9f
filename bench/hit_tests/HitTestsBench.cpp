// The three per-frame hit tests on a busy frame (60 live zombies, 40 projectiles in flight)
// and on the same frame with nothing in flight, in one run. What the shots add, over the number
// of zombie-projectile pairs, is the cost of one pair: the last line, in nanoseconds.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "Classes/combat/CombatEvents.h"
#include "Classes/combat/CombatField.h"
#include "Classes/combat/KillLedger.h"

namespace {

constexpr int kZombies = 60;
constexpr int kProjectiles = 40;

// A frame like the middle of a wave: zombies spread over both roads, shots flying over them, so
// that every test walks every pair and the frame stays the same from one iteration to the next.
struct Frame {
    std::vector<combat::CombatZombie> zombies;
    std::vector<combat::Projectile> projectiles;
    combat::CombatEvents events;
    combat::KillLedger ledger{{{1, 5}, {3, 7}}, kZombies};
    combat::CombatField field{zombies, projectiles, ledger, events};

    explicit Frame(bool inFlight) {
        combat::FieldSetup& setup = field.Setup();
        setup.gunPivot = {447.0f, 184.8f};
        setup.gunWidths = {40.0f, 44.0f, 52.0f};
        setup.weaponDamage = {7, 11, 40, 90};
        setup.kindMaxHp[1] = 100;
        setup.kindMaxHp[3] = 150;
        for (int i = 0; i < kZombies; ++i) {
            combat::CombatZombie zombie;
            zombie.kind = i % 3 == 0 ? 3 : 1;
            zombie.hp = 100;
            zombie.visible = true;
            zombie.bounds = {static_cast<float>(i * 5 % 300), static_cast<float>(i % 2 * 30),
                             100.0f, 200.0f};
            zombie.contentSize = {100.0f, 200.0f};
            zombies.push_back(zombie);
        }
        for (int i = 0; inFlight && i < kProjectiles; ++i) {
            combat::Projectile shot;
            shot.weaponKind = 2 + i % 3;
            shot.damage = 30;
            // Grenades fly short of their landing line at x 192; everything flies above heads.
            shot.bounds = {200.0f + static_cast<float>(i * 4), 260.0f + static_cast<float>(i),
                           12.0f, 6.0f};
            shot.targetPoint = {shot.weaponKind == 3 ? 192.0f : -110.0f, 300.0f};
            shot.opaque = true;
            shot.revealed = true;
            projectiles.push_back(shot);
        }
    }

    void RunTests() {
        field.CollisionDetection();
        field.CollisionDetection_Weapon_LiuDan();
        field.CollisionDetection_AllZombie();
    }
};

void RunFrame(benchmark::State& state, bool inFlight) {
    Frame frame(inFlight);
    for (auto _ : state) {
        frame.RunTests();
        benchmark::DoNotOptimize(frame.zombies.data());
        benchmark::ClobberMemory();
    }
    if (frame.projectiles.size() != (inFlight ? kProjectiles : 0u)) {
        state.SkipWithError("a projectile landed: the frame changed between iterations");
    }
}

void BM_HitTests_60x40(benchmark::State& state) {
    RunFrame(state, true);
}
void BM_HitTests_Idle(benchmark::State& state) {
    RunFrame(state, false);
}
BENCHMARK(BM_HitTests_60x40);
BENCHMARK(BM_HitTests_Idle);

// Prints as usual and keeps each benchmark's processor time per iteration: time spent waiting
// for the processor while other programs run does not count.
class TimeReporter : public benchmark::ConsoleReporter {
public:
    // Without colours the figure is the whole last line, for scripts that read it.
    TimeReporter() : ConsoleReporter(OO_None) {}

    std::map<std::string, double> nanoseconds;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                nanoseconds[run.benchmark_name()] = run.GetAdjustedCPUTime();
            }
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto busy = reporter.nanoseconds.find("BM_HitTests_60x40");
    const auto idle = reporter.nanoseconds.find("BM_HitTests_Idle");
    if (busy == reporter.nanoseconds.end() || idle == reporter.nanoseconds.end()) {
        std::fprintf(stderr, "both benchmarks must run for the cost of a pair\n");
        return 1;
    }
    std::printf("hit-tests-ns-per-zombie-projectile-pair: %.2f\n",
                (busy->second - idle->second) / (kZombies * kProjectiles));
    return 0;
}
