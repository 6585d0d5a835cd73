// Cost of one frame of a room whose pets run their behaviour trees: trees, pet controllers, animators,
// colliders, food bowls, bed, navigation crowd. The pets are made from the game's pet templates, so
// they walk, collide and animate as in the game. The room of the game (four pets, 10 x 6), a crowded
// one (100 pets, 40 x 24) and a big one (1,000 pets, 200 x 120). per_pet is the frame's cost divided
// by the pets.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/RoomFrameWorkload.h"

namespace {

using namespace pomelu;

void BM_RoomFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    bench::RoomFrameWorkload room(count);
    if (!room.ok()) {
        state.SkipWithError("the pet templates could not be loaded");
        return;
    }
    const auto& pets = room.pets();
    // Distance each pet walks while timed: every pet of the crowd should get somewhere.
    std::vector<float> walked(pets.size(), 0.0f);
    std::vector<Vec2> last;
    for (auto* p : pets) last.push_back(p->transform().position().xy());
    for (auto _ : state) {
        room.Frame();
        if (room.frame() % 60 == 0) {
            state.PauseTiming();
            for (size_t i = 0; i < pets.size(); ++i) {
                Vec2 now = pets[i]->transform().position().xy();
                walked[i] += Vec2::Distance(now, last[i]);
                last[i] = now;
            }
            state.ResumeTiming();
        }
    }
    state.counters["pets"] = count;
    state.counters["walking"] = static_cast<double>(std::count_if(walked.begin(), walked.end(), [](float d) { return d > 0.5f; })) / count;
    state.counters["per_pet"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// The same 20 s of game time after the first second in every case, so the cases compare. Five runs
// of each, reported by their median: on a shared machine a single run of the same work can come out
// half as fast again.
BENCHMARK(BM_RoomFrame)->Arg(4)->Arg(100)->Arg(1000)->Iterations(1200)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace
